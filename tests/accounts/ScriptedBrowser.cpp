/*
 * Drives web pages synchronously for sign-in tests: visit blocks in a local event loop until the
 * reply finishes, and submitForm rebuilds a page's form as a GET query and visits it.
 */
#include "ScriptedBrowser.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QUrlQuery>

namespace zelvo::testing {
namespace {

// The \b keeps name from matching inside a longer attribute such as username, and entities in the
// value are decoded, so value="a&amp;b" gives a&b; an absent attribute gives an empty string.
QString attribute(const QString& tag, const QString& name) {
    const QRegularExpression pattern(QStringLiteral(R"(\b)") + name +
                                     QStringLiteral(R"re(="([^"]*)")re"));
    const auto match = pattern.match(tag);
    return match.hasMatch() ? QTextDocumentFragment::fromHtml(match.captured(1)).toPlainText()
                            : QString();
}

} // namespace

ScriptedBrowser::Page ScriptedBrowser::visit(const QUrl& url, bool followRedirects) {
    QNetworkRequest request(url);
    // With the manual policy the redirect is not followed, and its target is reported in location
    // instead.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         followRedirects ? QNetworkRequest::NoLessSafeRedirectPolicy
                                         : QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = network_.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    Page page{reply->url(), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
              QString::fromUtf8(reply->readAll()),
              url.resolved(reply->header(QNetworkRequest::LocationHeader).toUrl())};
    reply->deleteLater();
    return page;
}

ScriptedBrowser::Page ScriptedBrowser::submitForm(const Page& page,
                                                  const QList<QPair<QString, QString>>& typed,
                                                  bool followRedirects) {
    const QRegularExpression formTag(QStringLiteral(R"(<form[^>]*>)"));
    const QString form = formTag.match(page.html).captured(0);
    QUrlQuery query;
    const QRegularExpression inputTag(QStringLiteral(R"(<input[^>]*>)"));
    for (auto inputs = inputTag.globalMatch(page.html); inputs.hasNext();) {
        const QString input = inputs.next().captured(0);
        const QString name = attribute(input, QStringLiteral("name"));
        QString value = attribute(input, QStringLiteral("value"));
        // A field listed twice in typed takes its last text; inputs with no typed text keep their
        // own value, hidden ones included.
        for (const auto& [field, text] : typed) {
            if (field == name)
                value = text;
        }
        // The value is percent-encoded first, so a space in it becomes %20.
        query.addQueryItem(name, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    }
    // The action of the page's first form is resolved against the page's url, while the inputs
    // come from the whole page.
    QUrl target = page.url.resolved(QUrl(attribute(form, QStringLiteral("action"))));
    target.setQuery(query);
    return visit(target, followRedirects);
}

} // namespace zelvo::testing
