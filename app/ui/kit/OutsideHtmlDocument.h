#pragma once

#include <QTextDocument>

class QTextEdit;

namespace zelvo {

// A document for HTML that comes from outside: book pages and the catalogue's descriptions.
// It loads nothing the HTML names (no file, no network address, no relative name, no `data:`
// address: neither books nor descriptions carry pictures of their own) except the program's
// own resources ("qrc:"). A picture it does not load shows as the missing-picture placeholder;
// a style sheet it does not load is empty. It never reads a file, so a name that points at a
// device or a pipe cannot hold the window. It may be made and filled on a worker thread.
class OutsideHtmlDocument : public QTextDocument {
    Q_OBJECT
public:
    explicit OutsideHtmlDocument(QObject* parent = nullptr);

    // Gives the view a document of this kind, owned by the view, in place of its own.
    static OutsideHtmlDocument* installIn(QTextEdit* view);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

} // namespace zelvo
