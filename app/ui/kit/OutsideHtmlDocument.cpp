#include "OutsideHtmlDocument.h"

#include <QFile>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QTextEdit>

namespace zelvo {

Q_LOGGING_CATEGORY(logOutsideHtml, "zelvo.content")

namespace {

// Qt's own picture for an image it cannot show; a grey frame where the style is not there.
QImage missingPicture() {
    QImage picture(QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png"));
    if (!picture.isNull())
        return picture;
    picture = QImage(16, 16, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::gray);
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    return picture;
}

bool isOwnResource(const QUrl& name) {
    return name.scheme().compare(QLatin1String("qrc"), Qt::CaseInsensitive) == 0;
}

// The resource in the program's own files, or nothing.
QByteArray ownResource(const QUrl& name) {
    QFile file(QLatin1Char(':') + name.path());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// What stands for a resource that is not loaded.
QVariant emptyAnswer(int type) {
    if (type == QTextDocument::ImageResource)
        return missingPicture();
    if (type == QTextDocument::StyleSheetResource)
        return QString();
    return QByteArray();
}

} // namespace

OutsideHtmlDocument::OutsideHtmlDocument(QObject* parent) : QTextDocument(parent) {}

OutsideHtmlDocument* OutsideHtmlDocument::installIn(QTextEdit* view) {
    auto* document = new OutsideHtmlDocument(view);
    view->setDocument(document);
    return document;
}

// Qt's own loading would open any local file the HTML names (and its picture handler opens an
// absolute path itself when the document gives nothing back), so every name gets an answer
// here, kept with the document so that it is asked for once.
QVariant OutsideHtmlDocument::loadResource(int type, const QUrl& name) {
    const QByteArray own = isOwnResource(name) ? ownResource(name) : QByteArray();
    QVariant answer;
    if (type == ImageResource) {
        const QImage picture = QImage::fromData(own);
        if (!picture.isNull())
            answer = picture;
    } else if (!own.isEmpty()) {
        answer = type == StyleSheetResource ? QVariant(QString::fromUtf8(own)) : QVariant(own);
    }
    if (!answer.isValid()) {
        qCInfo(logOutsideHtml) << "Not loaded from a page or description:"
                               << name.toDisplayString().left(200);
        answer = emptyAnswer(type);
    }
    addResource(type, name, answer);
    return answer;
}

} // namespace zelvo
