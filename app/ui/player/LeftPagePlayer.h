#pragma once

#include "records/AudioItem.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace zelvo {

class ChapterListModel;
class ChapterListView;
class DownloadAllButton;

// The left panel of the player page: the search field, the back button, the download-all
// control and the chapter list. Before the chapter list has loaded it shows only the search
// field and the back button.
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

    // A Russian audiobook's chapter titles are shown as they are, others in the interface script.
    LeftPagePlayer(qint64 audiobookId, bool russian, Actions actions, QWidget* parent = nullptr);

    // Shows the rows of the list; the current chapter is the one with that id.
    void showChapters(const QList<AudioItem>& chapters, std::optional<qint64> currentId);
    void markCurrent(std::optional<qint64> currentId);

    QLineEdit* searchField() const { return search_; }
    QPushButton* backButton() const { return back_; }
    ChapterListModel* chapters() const { return chapters_; }
    ChapterListView* chapterList() const { return chapterList_; }
    DownloadAllButton* downloadAll() const { return downloadAll_; }

private:
    void buildSearch(QVBoxLayout* column);
    void buildBack(QVBoxLayout* column);

    qint64 audiobookId_;
    Actions actions_;
    QVBoxLayout* column_ = nullptr;
    QLineEdit* search_ = nullptr;
    QPushButton* back_ = nullptr;
    ChapterListModel* chapters_;
    ChapterListView* chapterList_;
    DownloadAllButton* downloadAll_ = nullptr;
};

} // namespace zelvo
