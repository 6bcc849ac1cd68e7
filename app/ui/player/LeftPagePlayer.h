#pragma once

#include "records/AudioItem.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace zelvo {

class DownloadAllButton;
class ListItemPlayer;

// The left panel of the player page: the search field, the back button and the chapter rows,
// the first of which carries the download-all control. Before the chapter list has loaded it
// shows only the search field and the back button.
class LeftPagePlayer : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(QString)> searchChanged;
        // The position of the tapped row in the list shown.
        std::function<void(qsizetype)> chapterTapped;
        std::function<void()> downloadAllTapped;
        std::function<void()> back;
    };

    LeftPagePlayer(qint64 audiobookId, Actions actions, QWidget* parent = nullptr);

    // Shows the rows of the list; the current chapter is the one with that id.
    void showChapters(const QList<AudioItem>& chapters, std::optional<qint64> currentId);
    void markCurrent(std::optional<qint64> currentId);

    QLineEdit* searchField() const { return search_; }
    QPushButton* backButton() const { return back_; }
    QList<ListItemPlayer*> rows() const { return rows_; }
    DownloadAllButton* downloadAll() const { return downloadAll_; }

private:
    void clearRows();

    qint64 audiobookId_;
    Actions actions_;
    QLineEdit* search_;
    QPushButton* back_;
    QScrollArea* scroll_;
    QWidget* rowsHolder_;
    QVBoxLayout* rowsColumn_;
    QList<ListItemPlayer*> rows_;
    DownloadAllButton* downloadAll_ = nullptr;
};

} // namespace zelvo
