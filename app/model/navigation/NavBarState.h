/*
 * Defines the entry-and-index pair NavBarCubit keeps and emits, with one fixed constructor per
 * menu entry.
 */
#pragma once

#include "NavbarItem.h"

#include <QMetaType>

namespace zelvo {

// The selected navigation entry and the position of its page.
struct NavBarState {
    NavbarItem item = NavbarItem::home;
    int index = 0;

    // Compares both entry and index.
    bool operator==(const NavBarState&) const = default;

    // The fixed pairs that screens emit.
    static NavBarState home() { return {NavbarItem::home, 0}; }
    static NavBarState books() { return {NavbarItem::books, 1}; }
    static NavBarState audiobooks() { return {NavbarItem::audiobooks, 2}; }
    static NavBarState shop() { return {NavbarItem::shop, 3}; }
    static NavBarState profile() { return {NavbarItem::profile, 4}; }
    static NavBarState authors() { return {NavbarItem::authors, 5}; }
    // None of these pairs uses index 6: authors has 5, payments 7.
    static NavBarState payments() { return {NavbarItem::payments, 7}; }
    static NavBarState readed() { return {NavbarItem::readed, 8}; }
    static NavBarState saved() { return {NavbarItem::saved, 9}; }
    static NavBarState discount() { return {NavbarItem::discount, 10}; }
};

} // namespace zelvo

// Declares the type to Qt's meta-type system so it can be held in a QVariant.
Q_DECLARE_METATYPE(zelvo::NavBarState)
