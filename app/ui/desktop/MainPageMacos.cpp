#include "MainPageMacos.h"

namespace zelvo {

MainPageMacos::MainPageMacos(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("mainPageMacos"));
}

} // namespace zelvo
