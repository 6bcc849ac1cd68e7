#include "SectionPlaceholderPage.h"

#include "kit/SearchController.h"
#include "kit/StyledContainer.h"
#include "kit/TitleText.h"
#include "kit/Toolbar.h"
#include "settings/Preferences.h"

#include <QVBoxLayout>

namespace zelvo {

// A page for sections without their own screen: the toolbar with its own SearchController, then
// the translated title over an empty styled body.
SectionPlaceholderPage::SectionPlaceholderPage(const QString& title, QWidget* parent)
    : QWidget(parent), search_(new SearchController(this)) {
    setObjectName(QStringLiteral("sectionPage"));
    setAccessibleName(title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The toolbar's search controller is a child of this page and is deleted with it.
    column->addWidget(new Toolbar({}, Preferences::instance(), search_, this));
    auto* body = new QWidget(this);
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->addWidget(new TitleText(title, QMargins(32, 32, 0, 0), {}, this));
    // The stretch holds the title at the top of the body.
    bodyColumn->addStretch(1);
    column->addWidget(new StyledContainer(body, std::nullopt, std::nullopt, std::nullopt, this), 1);
}

} // namespace zelvo
