// The program's one document window: the character picture (OriginalCanvas) and
// the selected match's sample (SampleCanvas), the status text and progress bar,
// the character field, the symbol-mode box and the Identify button.
// One implicit instance (MainWindow::instance()); closing it quits the program.
// Its methods are spread over several sources: layout and events (src/ui), the
// picture intake (src/engine/window) and the identification run (src/engine/window/run).
#pragma once

#include <optional>

#include <QString>

#include "framework/core/FolderItem.h"
#include "framework/core/Picture.h"
#include "framework/ui/Window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace glyphnote {

class DoubleBufferCanvas;
class DragItem;
class Graphics;
class MenuItem;

class MainWindow : public Window
{
    Q_OBJECT

public:
    MainWindow();
    ~MainWindow() override;

    // The open main window, or a new one.
    static MainWindow *instance() { return implicitInstance<MainWindow>(); }

    // Construction steps, run by the constructor.
    void Layout();
    void CreateControls();
    void _CreateControls0();

    // Control events.
    void OriginalCanvas_DropObject(DragItem &obj, int action);
    void OriginalCanvas_Open();
    void OriginalCanvas_Paint(Graphics &g);
    void RecogBtn_Action();
    void RecogBtn_Open();
    void EditField1_TextChange();
    void SampleCanvas_Paint(Graphics &g);

    // The window's menu items, found by name in its menu bar (nullptr when absent).
    MenuItem *HelpMenu() const;
    MenuItem *AppleAboutGlyphnote() const;
    MenuItem *UntitledMenu4() const;
    MenuBar *AppleCheckForUpdates() const;
    MenuItem *UntitledMenu0() const;
    MenuItem *HelpGlyphnote() const;
    MenuItem *WindowMenu() const;
    MenuItem *WindowTextPreview() const;
    MenuItem *FontMenu() const;
    MenuItem *FontRecognize() const;
    MenuItem *EditMenu() const;
    MenuItem *EditPreferences() const;
    MenuItem *UntitledMenu1() const;
    MenuItem *EditClear() const;
    MenuItem *EditPaste() const;
    MenuItem *EditCopy() const;
    MenuItem *EditCut() const;
    MenuItem *UntitledMenu2() const;
    MenuItem *EditUndo() const;
    MenuItem *FileMenu() const;
    MenuItem *FileQuit() const;
    MenuItem *UntitledItem() const; // the first of the two File separators
    MenuItem *FilePrintSample() const;
    MenuItem *FileOpen() const;

    // Registers the four menu handlers of w under their item names.
    void AddMenuHandlers(MainWindow *w);

    // Window events.
    void Event_EnableMenuItems() override;
    bool Event_CancelClose() override;
    void Event_Close() override;
    bool Event_KeyDown(const QString &key) override;
    void Event_Open() override;
    void Event_Resized() override;
    void Event_Resizing() override;

    // Menu commands; each returns false.
    bool _FileOpen_Action();
    bool _FontRecognize_Action();
    bool _EditPaste_Action();
    bool _FilePrintSample_Action();

    // Opens and prepares a picture file (nullptr: asks with the open dialog).
    // When a picture opens, it ends a run at work, closes the result window,
    // empties the status text and proposes the character; the result is the
    // prepared picture. When none opens (the dialog cancelled, a missing file,
    // a file that holds no picture, a picture too small to compare) nothing
    // changes and the result is empty.
    std::optional<PicturePtr> tryOpenScan(const FolderItemPtr &f);
    // As tryOpenScan, but gives the current picture when none opened, so that
    // storing the result in scannedpic keeps it.
    PicturePtr openScan(const FolderItemPtr &f);

    // The current character picture; setting it also shows it in OriginalCanvas.
    PicturePtr scannedpic() const { return mscannedpic; }
    void setScannedpic(const PicturePtr &p);

    // Gives the character field the keyboard when a run has ended; a letter
    // the intake proposed meanwhile stays selected, so typing replaces it.
    void focusCharacterField();

    // Read access for the run's collaborators and tests.
    const FolderItemPtr &currentFilePath() const { return curFilePath; }
    bool isRunning() const { return gRunning; }

    // Controls, in creation order.
    DoubleBufferCanvas *OriginalCanvas = nullptr;
    QPushButton *RecogBtn = nullptr;
    QLineEdit *EditField1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QLabel *statustext = nullptr;
    QLabel *StaticText1 = nullptr;
    DoubleBufferCanvas *SampleCanvas = nullptr;
    QCheckBox *SymbolModeCB = nullptr;

    // Run state.
    bool stopBool = false;                // stop request for the identification run
    FolderItemPtr scannedPicPath;         // the file last handed to openScannedImage

protected:
    bool gRunning = false;                // an identification run is active

    // Ctrl+V in the character field pastes a picture when the clipboard holds one.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The identification run and its helpers (defined with the run, src/engine/window/run).
    void recognize();
    void RenderChar(const QString &name, const QString &ch, int width, int height);
    bool inBadArray(const QString &name);

    // Opens and prepares a picture file without guessing (nullptr: open
    // dialog); empty, with nothing changed, when no picture opened.
    std::optional<PicturePtr> openScannedImage(const FolderItemPtr &f);

    PicturePtr mscannedpic;               // backing field of scannedpic
    FolderItemPtr curFilePath;            // the file of the last picture that opened
    FolderItemPtr m_pictureFile;          // the file the current picture came from; nil when pasted
};

} // namespace glyphnote
