// The canvas of the main window's two picture panes. Every paint hands the owner
// a fresh 32-bit off-screen picture of the painted size through Paint, then
// copies that picture to the screen in one operation. It also holds BufferPic,
// the picture its owner shows; the control never draws it itself.
// Owned by its window (a child widget). Optionally a drop target for files of
// one named file-type set (AcceptFileDrop), reporting drops through DropObject.
#pragma once

#include <functional>

#include <QString>
#include <QWidget>

#include "framework/core/Picture.h"

class QMimeData;

namespace glyphnote {

class DragItem;
class Graphics;

class DoubleBufferCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit DoubleBufferCanvas(QWidget *parent = nullptr);
    ~DoubleBufferCanvas() override;

    // The owner's picture; assigning it does not repaint (SetPoster does).
    PicturePtr BufferPic;

    // Asks for a repaint; erase fills the background before the buffer is copied.
    virtual void Refresh(bool erase);
    // BufferPic = p, then Refresh(true).
    virtual void SetPoster(const PicturePtr &p);

    // The owner's Paint event: draws the whole content into the buffer's graphics.
    void setPaintHandler(std::function<void(Graphics &)> handler) { m_paint = std::move(handler); }
    bool hasPaintHandler() const { return bool(m_paint); }

    // Drops: accepts dragged local files whose names match the named file-type
    // set (FileTypeRegistry); an empty name accepts no drop.
    void AcceptFileDrop(const QString &fileTypeNames);
    const QString &acceptedFileTypes() const { return m_acceptedTypes; }
    // The owner's DropObject event: the dropped items and the drop action.
    void setDropHandler(std::function<void(DragItem &, int)> handler) { m_drop = std::move(handler); }

    // The base canvas paint event: calls Draw.
    virtual void Event_Paint(Graphics &g);

    // Whether the paint now pending (or the last one) erases first.
    bool erasesNextPaint() const { return m_eraseNext; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Buffered paint of g's whole area; throws NilObjectException when no
    // buffer can be made for a non-empty area.
    void Draw(Graphics &g);
    bool accepts(const QMimeData *data) const;

    std::function<void(Graphics &)> m_paint;
    std::function<void(DragItem &, int)> m_drop;
    QString m_acceptedTypes;
    bool m_eraseNext = true;
};

} // namespace glyphnote
