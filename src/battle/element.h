#pragma once

// An element of the board window as the rules receive events on it: a sprite
// ImageN or a strength label LabelN.

namespace kordevan {

enum class ElementKind { Picture, Label };

struct ElementRef {
    ElementKind kind;
    int number; // ImageN or LabelN
    friend constexpr bool operator==(const ElementRef&, const ElementRef&) = default;
};

constexpr ElementRef img(int n) { return {ElementKind::Picture, n}; }
constexpr ElementRef lbl(int n) { return {ElementKind::Label, n}; }

} // namespace kordevan
