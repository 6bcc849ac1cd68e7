#pragma once

#include "kit/CardPainting.h"

#include <QFont>

class QPainter;

namespace zelvo {
struct Items;
}

// What the compact rows and cards paint alike.
namespace zelvo::CompactPainting {

QFont font(int pixels, int weight);
// The cover of a title (the placeholder of its kind while it loads or without an address) and,
// with `badgeTop` of 0 or more, the discount badge at its top right corner that far down.
void drawCover(QPainter* painter, const QRect& cover, const Items& item, const CardStyle& style,
               int badgeTop);
void drawCheckBox(QPainter* painter, const QRect& box, bool ticked, const CardStyle& style);

} // namespace zelvo::CompactPainting
