#pragma once

#include <QWidget>

namespace zelvo {

// The view the host program puts into its window. It runs the application's entry `main` once
// the event loop turns (so the host registers the platform services first) and then shows the
// root view the application gives it.
class EngineView : public QWidget {
    Q_OBJECT
public:
    enum class Start { RunMain, Manually };
    explicit EngineView(QWidget* parent = nullptr, Start start = Start::RunMain);
    ~EngineView() override;

    // A view of its own window, for a start without a host window; deleted when closed.
    static EngineView* makeTopLevel();

    void setRoot(QWidget* root);
    QWidget* root() const { return root_; }

Q_SIGNALS:
    // The root view has painted its first frame.
    void firstFramePainted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* root_ = nullptr;
    bool firstFrameSeen_ = false;
};

} // namespace zelvo
