/*
 * Runs the built program as a desktop would. A private Xvfb server is started once for the whole
 * test case, its display number read from its output, and an xcb connection opened to it for
 * inspecting the program's windows. One test launches the program on that display, finds its
 * mapped top-level window by _NET_WM_PID and sends the WM_DELETE_WINDOW message a window manager
 * would, expecting a clean exit. The other installs the build into a temporary prefix with cmake,
 * validates the desktop entry, checks with ldd that the app libraries resolve inside the prefix,
 * and runs the installed binary's first-frame benchmark.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <xcb/xcb.h>

namespace {

// One property of a window as 32-bit values (CARDINAL and ATOM lists).
QList<quint32> property32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                          xcb_atom_t type) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, name, type, 0, 64);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &free);
    QList<quint32> values;
    // An absent property reports format 0, and one stored in 8- or 16-bit units is also refused;
    // both give an empty list that callers compare or search rather than treat as an error.
    if (!reply || reply->format != 32)
        return values;
    const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    // The value length is counted in bytes, so dividing by four gives the item count; for example
    // 8 bytes give two atoms.
    for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; ++i)
        values << data[i];
    return values;
}

} // namespace

// The real program as a desktop runs it: under an X server, closed at a window manager's
// request, and installed into a prefix of its own.
class TestHostProgram : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QProcess xServer_;
    QByteArray display_;
    xcb_connection_t* x_ = nullptr;

    xcb_atom_t atom(const char* name) {
        // only_if_exists is 0, so the server creates the atom if the name is new; a failed reply
        // gives XCB_ATOM_NONE.
        const auto cookie = xcb_intern_atom(x_, 0, uint16_t(qstrlen(name)), name);
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
            xcb_intern_atom_reply(x_, cookie, nullptr), &free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // The program's shown top-level window (a direct child of the root: no window manager
    // reparents it here), or none yet.
    xcb_window_t shownWindowOf(qint64 pid) {
        // The first screen's root, the one screen Xvfb was started with.
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x_)).data->root;
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
            xcb_query_tree_reply(x_, xcb_query_tree(x_, root), nullptr), &free);
        if (!tree)
            return XCB_WINDOW_NONE;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            // A window qualifies only if its _NET_WM_PID holds exactly one value equal to the pid;
            // windows without the property give an empty list and are skipped.
            if (property32(x_, children[i], atom("_NET_WM_PID"), XCB_ATOM_CARDINAL) !=
                QList<quint32>{quint32(pid)})
                continue;
            std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> attributes(
                xcb_get_window_attributes_reply(x_, xcb_get_window_attributes(x_, children[i]),
                                                nullptr),
                &free);
            // Windows created but not yet mapped are passed over, so the caller keeps polling
            // until the window is actually shown.
            if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
                return children[i];
        }
        return XCB_WINDOW_NONE;
    }

    // What a window manager sends when the user closes the window with its title bar button.
    void askToClose(xcb_window_t window) {
        // Builds a WM_PROTOCOLS client message in the ICCCM form: data32[0] names the protocol and
        // data32[1] carries the timestamp.
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom("WM_PROTOCOLS");
        event.data.data32[0] = atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        // With propagate 0 and an empty event mask the event goes to the client that created the
        // window, whatever events it selected; the flush sends it before the test starts waiting.
        xcb_send_event(x_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(x_);
    }

    // The program's environment: its own data folder, and no server to reach.
    QProcessEnvironment environment(const QString& dataFolder) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ZELVO_DATA_DIR", dataFolder);
        // Both hosts point at a loopback port, so the program's requests stay on this machine.
        environment.insert("ZELVO_API_HOST", "http://127.0.0.1:1");
        environment.insert("ZELVO_SITE_HOST", "http://127.0.0.1:1");
        return environment;
    }

    static QString output(QProcess& process) {
        QByteArray said = process.readAllStandardOutput();
        // With merged channels stderr already arrives on stdout, so it is read separately only
        // otherwise.
        if (process.processChannelMode() != QProcess::MergedChannels)
            said += process.readAllStandardError();
        return QString::fromLocal8Bit(said);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        // A display of its own: the X server picks a free number and writes it out.
        xServer_.start("Xvfb",
                       {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1600x1000x24"});
        QVERIFY2(xServer_.waitForStarted(), "Xvfb is missing: run scripts/install-deps.sh");
        // With -displayfd 1 Xvfb writes the chosen display number as one line to its stdout; each
        // read waits up to 30 s until a full line is buffered.
        while (!xServer_.canReadLine())
            QVERIFY2(xServer_.waitForReadyRead(30000), "Xvfb gave no display number");
        // A line such as "5" becomes ":5", the form xcb_connect and DISPLAY take.
        display_ = ":" + xServer_.readLine().trimmed();
        x_ = xcb_connect(display_.constData(), nullptr);
        // xcb_connect returns a connection object even when it fails, so the error flag is what
        // shows failure.
        QVERIFY(!xcb_connection_has_error(x_));
    }

    void cleanupTestCase() {
        if (x_)
            xcb_disconnect(x_);
        // The connection is closed before the server it talks to is stopped.
        xServer_.terminate();
        xServer_.waitForFinished();
    }

    void closingTheWindowAsAWindowManagerDoesEndsTheProgram() {
        QProcess program;
        QProcessEnvironment environment = this->environment(folder_.filePath("closed"));
        // Sets the xcb platform plug-in and this test's display, replacing whatever the system
        // environment carried.
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("DISPLAY", QString::fromLatin1(display_));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(ZELVO_PROGRAM, {});
        QVERIFY(program.waitForStarted());

        xcb_window_t window = XCB_WINDOW_NONE;
        // The assignment inside the condition keeps the found window; start-up gets up to 60 s.
        QTRY_VERIFY_WITH_TIMEOUT((window = shownWindowOf(program.processId())) != XCB_WINDOW_NONE,
                                 60000);
        // A window manager asks only a window that says it takes the request.
        QVERIFY(property32(x_, window, atom("WM_PROTOCOLS"), XCB_ATOM_ATOM)
                    .contains(atom("WM_DELETE_WINDOW")));
        askToClose(window);

        // Output is read whether or not the program finished, so a timeout still shows what it
        // printed.
        const bool finished = program.waitForFinished(60000);
        const QString said = output(program);
        QVERIFY2(finished, qPrintable(said));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY2(program.exitCode() == 0, qPrintable(said));
    }

    void installedProgramStartsFromItsPrefix() {
        const QString prefix = folder_.filePath("prefix");
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(ZELVO_CMAKE, {"--install", ZELVO_BUILD_DIR, "--prefix", prefix});
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitCode() == 0, qPrintable(output(install)));

        // The desktop entry is valid and names the installed program and icon.
        const QString entry = prefix + "/share/applications/" ZELVO_APPLICATION_ID ".desktop";
        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start("desktop-file-validate", {entry});
        QVERIFY2(validate.waitForFinished(),
                 "desktop-file-validate is missing: run scripts/install-deps.sh");
        const QString complaints = output(validate);
        // Passing needs a zero exit and no printed output, so any warning from the validator fails
        // the test too.
        QVERIFY2(validate.exitCode() == 0 && complaints.isEmpty(), qPrintable(complaints));
        QFile entryFile(entry);
        QVERIFY(entryFile.open(QIODevice::ReadOnly));
        const QString entryText = QString::fromUtf8(entryFile.readAll());
        const auto line = [&entryText](const QString& key) {
            // MultilineOption lets ^ and $ match at each line, so "Exec" captures the rest of its
            // own line; an absent key gives an empty string.
            return QRegularExpression("^" + key + "=(.*)$", QRegularExpression::MultilineOption)
                .match(entryText)
                .captured(1);
        };
        // The Exec value is joined to the prefix's bin folder, so it has to be a bare file name
        // for the executable check to pass.
        const QString program = prefix + "/bin/" + line("Exec");
        QVERIFY(QFileInfo(program).isExecutable());
        QCOMPARE(line("Icon"), QString(ZELVO_APPLICATION_ID));
        // A null image means the icon file could not be loaded as an image.
        QVERIFY(!QImage(prefix + "/share/icons/hicolor/scalable/apps/" + line("Icon") + ".svg")
                     .isNull());

        // It runs on the libraries installed beside it.
        QProcess libraries;
        libraries.start("ldd", {program});
        QVERIFY(libraries.waitForFinished());
        const QString linked = output(libraries);
        // canonicalPath resolves symbolic links on both sides, so a library reached through a link
        // still matches the folder.
        const QString libraryFolder = QDir(prefix + "/" ZELVO_INSTALL_LIBDIR).canonicalPath();
        for (const QString& library : QStringList{"libApp.so", "libAppModel.so"}) {
            // ldd prints lines such as "libApp.so => /path/libApp.so (0x...)"; the capture takes
            // the path up to the next whitespace, and an unresolved library gives an empty path
            // that cannot match the folder.
            const QString found =
                QRegularExpression(QRegularExpression::escape(library) + " => (\\S+)")
                    .match(linked)
                    .captured(1);
            QVERIFY2(QFileInfo(found).canonicalPath() == libraryFolder, qPrintable(linked));
        }
        // The MP3 length module, opened on first use, lies beside them.
        QVERIFY(QFileInfo::exists(libraryFolder + "/zelvo-mp3-length.so"));

        QProcess installed;
        installed.setProcessEnvironment(environment(folder_.filePath("installed")));
        // The benchmark flag makes the run end by itself; its output must name first-frame-ms.
        installed.start(program, {"--first-frame-benchmark"});
        QVERIFY(installed.waitForFinished(60000));
        const QString said = output(installed);
        QVERIFY2(installed.exitStatus() == QProcess::NormalExit && installed.exitCode() == 0,
                 qPrintable(said));
        QVERIFY2(said.contains("first-frame-ms"), qPrintable(said));
    }
};

QTEST_MAIN(TestHostProgram)
#include "tst_host_program.moc"
