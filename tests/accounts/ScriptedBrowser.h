#pragma once

#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>

namespace zelvo::testing {

// Walks web pages as a person in a browser would, for the provider sign-in round trip: it
// follows redirects, and submits the first form of a page with its fields (hidden ones
// included) and the values a person would type.
class ScriptedBrowser {
public:
    struct Page {
        QUrl url; // after redirects
        int status = 0;
        QString html;
        QUrl location; // of a redirect not followed
    };

    Page visit(const QUrl& url, bool followRedirects = true);
    // Submits the page's form (method GET) with the given fields replacing its own values.
    Page submitForm(const Page& page, const QList<QPair<QString, QString>>& typed = {},
                    bool followRedirects = true);

private:
    QNetworkAccessManager network_;
};

} // namespace zelvo::testing
