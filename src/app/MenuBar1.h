// The program's one menu bar: File, Edit, Font, Window, Help, built in code from
// the localized texts when it is first asked for. The application and every
// window show this one model, so enabling an item anywhere shows everywhere.
// Held by a module-level reference from start-up until finalisation (release()).
#pragma once

#include <QString>

#include "framework/ui/MenuBar.h"

namespace glyphnote {

class MenuBar1 : public MenuBar
{
public:
    MenuBar1();

    // The one instance, made and built on first use.
    static MenuBar1 *instance();
    // Releases the instance (program finalisation); the next call of instance() builds anew.
    static void release();

    void Constructor();
    void Untitled1(); // File
    void Untitled2(); // Edit
    void Untitled3(); // Font
    void Untitled4(); // Window
    void Untitled5(); // Help

private:
    // Creates the menu and appends it to the bar.
    void addMenu(const QString &name, const QString &text);
    // Creates an item of class T, sets it up and appends it to the named menu.
    template<class T>
    void addItem(const QString &menuName, const QString &name, const QString &text, const QString &shortcut,
                 bool autoEnable);
};

// The item named "FilePrintSample" in the application's menu bar; nullptr when
// there is no application menu bar or no such item.
MenuItem *FilePrintSample();

} // namespace glyphnote
