// A stand-in for the desktop's xdg-mime, for tests of what the program does
// with or without an application to open a file or an address. For as long as
// it lives, PATH names only a temporary folder, which holds a script answering
// "xdg-mime query default TYPE" from a table (nothing for a type not in it), or
// no xdg-mime at all. Each question the script gets is logged.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace glyphnote::test {

class FakeXdgMime
{
public:
    // answers: the desktop file name printed for each type, e.g.
    // {"application/pdf", "org.gnome.Evince.desktop"}. installed false: PATH
    // holds no xdg-mime.
    explicit FakeXdgMime(const QMap<QString, QString> &answers = {}, bool installed = true);
    ~FakeXdgMime();
    FakeXdgMime(const FakeXdgMime &) = delete;
    FakeXdgMime &operator=(const FakeXdgMime &) = delete;

    bool isValid() const { return m_folder.isValid(); }

    // The questions asked so far, one a call: the arguments joined by blanks,
    // e.g. "query default application/pdf".
    QStringList questions() const;

private:
    QTemporaryDir m_folder;
    QByteArray m_path;
    bool m_hadPath = false;
};

} // namespace glyphnote::test
