#pragma once

#include <QPointer>
#include <QWidget>

class QPushButton;

namespace zelvo {

class NetworkBloc;

// What a list page shows in place of an empty list while the catalogue could not be fetched:
// a short text and a retry button that starts the synchronisation again.
class CatalogueUnreachable : public QWidget {
    Q_OBJECT
public:
    // What an empty answer of a list means. Until a synchronisation of this session has
    // completed, an empty library is not known to be empty: it is loading while a run is
    // under way (or about to start) and unreachable when the last run failed. After that, and
    // without a synchronisation holder, the empty answer is shown as the page's own text.
    enum class EmptyAnswer { asAnswered, loading, unreachable };
    static EmptyAnswer emptyAnswerShows(const NetworkBloc* bloc);

    CatalogueUnreachable(NetworkBloc* bloc, QWidget* parent = nullptr);
    QPushButton* retryButton() const { return retry_; }

private:
    QPointer<NetworkBloc> bloc_;
    QPushButton* retry_ = nullptr;
};

} // namespace zelvo
