/*
 * Checks that HTML from books, descriptions and order titles never opens files, pipes, devices or
 * remote addresses, and shows a placeholder instead. OpenWatch and PipeWriter are built before
 * anything renders, and a red picture and red style sheet are made in initTestCase. As a result,
 * an open of a watched file, a read of the pipe, or red pixels on screen each reveal a load. Each
 * test renders the HTML through the page list, the book preview or the order dialog, then asks
 * both helpers and the grabbed images whether anything was read.
 */
#include "AwaitTask.h"
#include "DrainLibrary.h"
#include "TestPlatform.h"
#include "catalogue/BookPreview.h"
#include "kit/NavigationStack.h"
#include "kit/OutsideHtmlDocument.h"
#include "kit/PaymentsOrderDialog.h"
#include "reader/PageListView.h"
#include "records/PaymentsOrder.h"
#include "settings/Preferences.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolTip>
#include <atomic>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace zelvo;

namespace {

// Tells whether anyone opened the watched files since it was made.
class OpenWatch {
public:
    // The descriptor is non-blocking, so anyOpened returns at once instead of waiting for an event
    // that may never come.
    explicit OpenWatch(const QStringList& paths) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        for (const QString& path : paths)
            inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_OPEN | IN_ACCESS);
    }
    ~OpenWatch() { ::close(fd_); }
    bool anyOpened() const {
        char events[4096];
        // With no queued event a non-blocking read returns -1, so only a pending open or access
        // event makes this true; one event is enough, so the buffer is not drained in a loop.
        return ::read(fd_, events, sizeof events) > 0;
    }

private:
    int fd_;
};

// Writes to the pipe whoever opens it for reading, so a reader never waits for good; tells
// whether someone did.
class PipeWriter {
public:
    // Opening a FIFO for writing blocks until a reader opens it, so the thread sits in open until
    // someone reads the pipe. Closing at once gives that reader end-of-file, and the loop then
    // serves the next reader.
    explicit PipeWriter(QString path) : path_(QFile::encodeName(path)) {
        writer_ = std::thread([this] {
            for (;;) {
                const int fd = ::open(path_.constData(), O_WRONLY); // waits for a reader
                if (fd < 0 || releasing_) {
                    ::close(fd);
                    return;
                }
                opened_ = true;
                ::close(fd); // the reader meets the end at once
            }
        });
    }
    // Ends the writer by opening the pipe itself; whether anyone else read it before.
    bool finish() {
        // releasing_ must be set before the test's own open, otherwise the woken writer would
        // count that open as an outside reader and set opened_.
        releasing_ = true;
        // This open releases the writer blocked in open; it returns without waiting because of
        // O_NONBLOCK.
        const int fd = ::open(path_.constData(), O_RDONLY | O_NONBLOCK);
        writer_.join();
        ::close(fd);
        return opened_;
    }
    // finish joins the thread, which leaves it not joinable, so a test that already called finish
    // does not release the pipe twice.
    ~PipeWriter() {
        if (writer_.joinable())
            finish();
    }

private:
    QByteArray path_;
    std::thread writer_;
    std::atomic<bool> releasing_{false};
    std::atomic<bool> opened_{false};
};

// The image is converted to RGB32 so that each scan line can be read as QRgb values. A pixel
// counts as red only when red is above 200 and green and blue are below 60, so black text on white
// never matches.
bool hasRed(const QImage& image) {
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (qRed(line[x]) > 200 && qGreen(line[x]) < 60 && qBlue(line[x]) < 60)
                return true;
        }
    }
    return false;
}

} // namespace

class TestOutsideHtml : public QObject {
    Q_OBJECT

    NavigationStack windowStack_;
    std::unique_ptr<testing::TestPlatform> platform_;
    QTemporaryDir folder_;
    QString picture_;
    QString styleSheet_;
    QString pipe_;

private Q_SLOTS:
    // The helpers and data rows below need these paths, so they are set once, before any test
    // runs.
    void initTestCase() {
        // A red picture and a red style sheet: red on screen means one of them was read.
        picture_ = folder_.filePath(QStringLiteral("picture.png"));
        QImage red(200, 100, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(picture_));
        styleSheet_ = folder_.filePath(QStringLiteral("page.css"));
        QFile sheet(styleSheet_);
        QVERIFY(sheet.open(QIODevice::WriteOnly));
        sheet.write("body { background-color: #ff0000; } p { background-color: #ff0000; }");
        sheet.close();
        pipe_ = folder_.filePath(QStringLiteral("pipe"));
        // mkfifo returns 0 on success, and any other result stops the suite before a row could
        // wait on a missing pipe.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe_).constData(), 0600), 0);
        // Relative names would be taken from here.
        QDir::setCurrent(folder_.path());
    }
    void init() {
        platform_ = std::make_unique<testing::TestPlatform>();
        testing::await(Preferences::instance().init());
    }
    void cleanup() {
        testing::drainLibrary();
        platform_.reset();
    }

    // A page and a description that name files, a pipe or a device show the placeholder and
    // read nothing: neither the page nor the details dialog waits on the pipe or reads the
    // endless device.
    void namedFilesAreNeverOpened_data() {
        // Rows cover an absolute file URL, a bare path and a relative name, a linked style sheet,
        // a table background, a remote URL, the pipe by path and by URL, and /dev/zero.
        QTest::addColumn<QString>("html");
        const QString text = QStringLiteral("<p>Matn va rasm: ");
        QTest::newRow("picture by file address")
            << text + QStringLiteral("<img src='file://%1'></p>").arg(picture_);
        QTest::newRow("picture by path")
            << text + QStringLiteral("<img src='%1'></p>").arg(picture_);
        QTest::newRow("picture by relative name")
            << text + QStringLiteral("<img src='picture.png'></p>");
        QTest::newRow("style sheet by file address")
            << QStringLiteral("<link rel='stylesheet' type='text/css' href='file://%1'>")
                       .arg(styleSheet_) +
                   text + QStringLiteral("</p>");
        QTest::newRow("table background by path")
            << QStringLiteral("<table background='%1' width='300' height='100'><tr><td>x</td>"
                              "</tr></table>")
                   .arg(picture_);
        QTest::newRow("remote picture")
            << text + QStringLiteral("<img src='http://127.0.0.1:1/picture.png'></p>");
        QTest::newRow("pipe") << text + QStringLiteral("<img src='%1'></p>").arg(pipe_);
        QTest::newRow("pipe by file address")
            << text + QStringLiteral("<img src='file://%1'></p>").arg(pipe_);
        QTest::newRow("endless device") << text + QStringLiteral("<img src='/dev/zero'></p>");
    }
    // Each row's HTML is rendered three ways: as a page, as a preview description, and as preview
    // contents.
    void namedFilesAreNeverOpened() {
        QFETCH(QString, html);
        const QString text = QStringLiteral("<p>Matn va rasm: ");
        // Both helpers are built before any rendering, so every open they report comes from the
        // code under test.
        const OpenWatch watch({picture_, styleSheet_});
        PipeWriter pipe(pipe_);

        PageListView pages;
        pages.resize(900, 700);
        pages.setPageStyle(PageStyle{20, QStringLiteral("Serif"), Qt::black, true});
        pages.setBoxColor(Qt::white);
        pages.setPages({html}, 0);
        // Grabbing paints the widget, which is when images and style sheets would be fetched.
        const QImage page = pages.grab().toImage();

        Items title;
        title.id = 7;
        title.mtype = QStringLiteral("book");
        title.lang = QStringLiteral("ru");
        title.description = html;
        title.contents = html;
        QWidget window;
        window.resize(1200, 900);
        BookPreview* preview = showBookBottomSheet(&window, windowStack_, title);
        QList<QImage> shown{page};
        for (const char* name : {"previewDescription", "previewContents"}) {
            auto* view = preview->findChild<QTextBrowser*>(QLatin1String(name));
            QVERIFY2(view, name);
            view->resize(700, 400);
            shown << view->grab().toImage();
        }

        // finish comes first because it joins the writer thread; if a renderer had blocked on the
        // pipe, the test would never reach here.
        QVERIFY(!pipe.finish());
        QVERIFY(!watch.anyOpened());
        for (const QImage& image : shown)
            QVERIFY(!hasRed(image));
        // The style sheet and table rows do not begin with the paragraph, so only the other rows
        // check that the text around the picture still appears.
        if (html.startsWith(text))
            QVERIFY(pages.plainTextOf(0).startsWith(QStringLiteral("Matn va rasm")));
    }

    // A title from the order history that looks like HTML stays text in its tool tip, which
    // would otherwise read the picture it names.
    void orderTitlesInToolTipsReadNoFile() {
        const OpenWatch watch({picture_});
        Media media;
        media.mediaId = 5;
        media.lang = QStringLiteral("ru");
        media.title = QStringLiteral("<img src='%1' width=300 height=300>").arg(picture_);
        PaymentsOrder order;
        order.orderId = 1;
        order.media = QList<Media>{media};
        QWidget window;
        window.resize(1200, 900);
        PaymentsOrderDialog dialog(order, &window);
        int shown = 0;
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->toolTip().isEmpty())
                continue;
            // Showing the tool tip renders its text as rich text, which is when a named image
            // would be read.
            QToolTip::showText(QPoint(100, 100), label->toolTip(), label);
            QVERIFY(QToolTip::isVisible());
            // The escaped angle bracket shows that the title was kept as plain text.
            QVERIFY(QToolTip::text().contains(QStringLiteral("&lt;img")));
            ++shown;
        }
        QToolTip::hideText();
        // Exactly one label carries a tool tip, the single media title, so zero would mean the
        // check never ran.
        QCOMPARE(shown, 1);
        QVERIFY(!watch.anyOpened());
    }

    // The program's own pictures still load; outside names get the placeholder.
    void onlyOwnResourcesLoad() {
        OutsideHtmlDocument document;
        const auto pictureSize = [&document](const QString& name) {
            const QVariant answer = document.resource(QTextDocument::ImageResource, QUrl(name));
            return qvariant_cast<QImage>(answer).size();
        };
        const QSize own = pictureSize(QStringLiteral("qrc:/assets/images/book.svg"));
        // A file URL yields the placeholder, whose non-empty size differs from the bundled
        // picture, so the two can be told apart.
        const QSize placeholder = pictureSize(QStringLiteral("file://") + picture_);
        QVERIFY(!placeholder.isEmpty());
        QVERIFY(own != placeholder);
        // A data URL is refused like a file and gives the same placeholder.
        QCOMPARE(pictureSize(QStringLiteral("data:image/png;base64,iVBORw0KGgo=")), placeholder);
        // Style sheets get an empty string rather than the file's contents.
        QCOMPARE(document.resource(QTextDocument::StyleSheetResource, QUrl(styleSheet_)),
                 QVariant(QString()));
    }
};

QTEST_MAIN(TestOutsideHtml)
#include "tst_outside_html.moc"
