// A bare Qt window in a program of its own, linked with Qt Widgets alone: the floor of a start
// from launch to first frame. Prints "first-frame-ms <since launch>" on its first painted frame
// and quits; the launch time comes from the parent (ZELVO_BENCH_LAUNCHED_NS, CLOCK_MONOTONIC).
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

double sinceLaunchMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long nowNs = (long long)now.tv_sec * 1'000'000'000 + now.tv_nsec;
    const char* launched = std::getenv("ZELVO_BENCH_LAUNCHED_NS");
    return launched ? double(nowNs - std::atoll(launched)) / 1e6 : -1;
}

class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent* event) override {
        QWidget::paintEvent(event);
        if (reported_)
            return;
        reported_ = true;
        std::printf("first-frame-ms %.1f\n", sinceLaunchMs());
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

private:
    bool reported_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    BareWindow window;
    window.resize(1280, 860);
    window.show();
    return application.exec();
}
