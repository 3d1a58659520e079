// The application object of the GUI tests: an Application that records its
// events, so tests can check what reached it. Each test executable makes one
// in its main() (see GLYPHNOTE_APPLICATION_TEST_MAIN).
#pragma once

#include <functional>

#include <QStringList>
#include <QTest>

#include "framework/ui/Application.h"
#include "framework/ui/Beep.h"

namespace glyphnote {

class TestApplication : public Application
{
public:
    using Application::Application;

    QStringList events;
    QStringList exceptions;
    std::function<void()> onOpen;
    std::function<void()> onEnableMenuItems;

    void Event_Open() override
    {
        events.append(QStringLiteral("app-open"));
        if (onOpen)
            onOpen();
    }
    void Event_Close() override { events.append(QStringLiteral("app-close")); }
    void Event_OpenDocument(const FolderItemPtr &item) override
    {
        events.append(QStringLiteral("document ") + (item ? item->AbsolutePath() : QStringLiteral("nil")));
    }
    bool Event_UnhandledException(const std::exception &error) override
    {
        exceptions.append(QString::fromUtf8(error.what()));
        Beep();
        return true;
    }
    void Event_EnableMenuItems() override
    {
        events.append(QStringLiteral("app-enable"));
        if (onEnableMenuItems)
            onEnableMenuItems();
    }
};

} // namespace glyphnote

// A test main that makes the application object and starts it up (no
// documents), so windows open as soon as they are made.
#define GLYPHNOTE_APPLICATION_TEST_MAIN(TestObject)                                                                    \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        glyphnote::TestApplication app(argc, argv);                                                                    \
        app.startUp();                                                                                                 \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
