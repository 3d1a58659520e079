#include "ui/controls/DoubleBufferCanvas.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QUrl>

#include "framework/core/Graphics.h"
#include "framework/core/RuntimeException.h"
#include "framework/services/DragItem.h"
#include "framework/services/FileTypeRegistry.h"
#include "framework/ui/Dispatch.h"

namespace glyphnote {

DoubleBufferCanvas::DoubleBufferCanvas(QWidget *parent)
    : QWidget(parent)
{
    // The control paints every pixel itself (erasing first when asked), so Qt
    // need not clear it, and the buffer copy replaces Qt's own double buffering.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

DoubleBufferCanvas::~DoubleBufferCanvas() = default;

void DoubleBufferCanvas::Refresh(bool erase)
{
    m_eraseNext = erase;
    update();
}

void DoubleBufferCanvas::SetPoster(const PicturePtr &p)
{
    BufferPic = p;
    Refresh(true);
}

void DoubleBufferCanvas::AcceptFileDrop(const QString &fileTypeNames)
{
    m_acceptedTypes = fileTypeNames;
    setAcceptDrops(!fileTypeNames.isEmpty());
}

void DoubleBufferCanvas::Event_Paint(Graphics &g)
{
    Draw(g);
}

void DoubleBufferCanvas::Draw(Graphics &g)
{
    if (g.Width() <= 0 || g.Height() <= 0)
        return; // nothing to paint on an empty area
    const PicturePtr buf = NewPicture(g.Width(), g.Height(), 32);
    if (!buf)
        throw NilObjectException("DoubleBufferCanvas: no buffer for the paint");
    if (m_paint)
        m_paint(buf->graphics());
    g.DrawPicture(buf, 0, 0);
}

void DoubleBufferCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_eraseNext)
        painter.fillRect(rect(), palette().window());
    // Paints the framework starts itself erase first, as EraseBackground is on.
    m_eraseNext = true;
    Graphics g(&painter, width(), height());
    runGuarded([this, &g] { Event_Paint(g); });
}

bool DoubleBufferCanvas::accepts(const QMimeData *data) const
{
    return data && !m_acceptedTypes.isEmpty() && DragItem::carriesFileOfType(*data, m_acceptedTypes);
}

void DoubleBufferCanvas::dragEnterEvent(QDragEnterEvent *event)
{
    if (accepts(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DoubleBufferCanvas::dragMoveEvent(QDragMoveEvent *event)
{
    if (accepts(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DoubleBufferCanvas::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (!accepts(data)) {
        event->ignore();
        return;
    }
    // The owner sees only the files the canvas accepts, so the first item is
    // the first accepted file, not whatever else came along in the same drag.
    QList<QUrl> accepted;
    const QList<QUrl> urls = data->urls();
    for (const QUrl &url : urls) {
        if (url.isLocalFile() && FileTypeRegistry::matches(m_acceptedTypes, url.toLocalFile()))
            accepted.append(url);
    }
    QMimeData filtered;
    filtered.setUrls(accepted);
    DragItem item(filtered);
    const int action = static_cast<int>(event->dropAction());
    event->acceptProposedAction();
    if (m_drop)
        runGuarded([this, &item, action] { m_drop(item, action); });
}

} // namespace glyphnote
