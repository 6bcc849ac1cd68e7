#pragma once

#include "section/QavmirimModel.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>
#include <optional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace zelvo {

// The texts about the section's author in the phone layout: one card per text, its title in the
// interface script; a tap opens the text on a page of its own. A progress indicator while the
// texts are read; a text that could not be read offers to read them again, and an empty list
// says so.
class QavmirimAboutPage : public QWidget {
    Q_OBJECT
public:
    enum class Shows { loading, texts, empty, failed };

    explicit QavmirimAboutPage(QWidget* parent = nullptr);

    Shows shows() const { return shows_; }
    QList<QWidget*> cards() const { return cards_; }
    // Reads the texts again.
    void load();
    void openText(const QavmirimModel& text);

Q_SIGNALS:
    void showsChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<> read(int generation);
    void showTexts(const QList<QavmirimModel>& texts);
    void show(Shows what);
    QWidget* buildFailed();
    QWidget* card(const QavmirimModel& text);

    QStackedWidget* body_;
    QWidget* loadingBox_;
    QWidget* listBox_;
    QVBoxLayout* cardColumn_;
    QLabel* emptyText_;
    QWidget* failedBox_;
    QList<QWidget*> cards_;
    Shows shows_ = Shows::loading;
    int generation_ = 0;
};

} // namespace zelvo
