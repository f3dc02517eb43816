// Where the main window's controls stand on its skin and which colour of each
// button's face is its key (the pixels that do not react to the mouse), and
// the outlines of the splash and the information window. The viewer places
// its controls and shapes its windows from these tables, the picture drawer
// draws the pictures to them and the picture checker checks the pictures
// against them, so a rectangle, a key colour or an outline's rule is written
// here and nowhere else.
//
// Plain data: a Rect converts to QRect field by field (skinlayoutqt.h) and an
// Rgb is a QRgb.
#pragma once

#include <cstdint>
#include <iterator>

#include "index/layout/letterpages.h"

namespace skinlayout {

using Rgb = std::uint32_t;  // 0xffRRGGBB, as QRgb

constexpr Rgb rgb(int red, int green, int blue) {
    return 0xff000000u | (static_cast<Rgb>(red & 0xff) << 16) | (static_cast<Rgb>(green & 0xff) << 8) |
           static_cast<Rgb>(blue & 0xff);
}

struct Size {
    int width, height;
};

struct Rect {
    int left, top, width, height;
};

constexpr Rgb kBlack = rgb(0, 0, 0);
constexpr Rgb kWhite = rgb(255, 255, 255);
// The purple of the lettering on the skin's metal and of the texts that
// stand on the skin, and the light its embossed letters catch.
constexpr Rgb kInk = rgb(72, 22, 104);
constexpr Rgb kInkLight = rgb(255, 244, 200);

// The skin picture, at the top left of the skin panel, which is 3 pixels
// larger and black round it.
constexpr Size kSkin{800, 544};
constexpr Size kSkinPanel{803, 547};

// Controls that stand on the skin without a face of their own.
constexpr Rect kPageView{78, 58, 641, 321};
constexpr Rect kAlphabetPanel{192, 428, 231, 85};   // the letter buttons
constexpr Rect kCrosswordPanel{202, 422, 141, 95};  // crossword search
constexpr Rect kSearchPanel{202, 428, 203, 87};     // headword search

struct Button {
    const char* name;
    Rect rect;  // on the skin panel, which the skin fills from its top left
    Rgb key;
};

// The image buttons of the skin panel in the order of their creation: a later
// one lies over an earlier one where they overlap.
constexpr Button kPanelButtons[] = {
    {"button_page_back", {316, 376, 47, 35}, kBlack},
    {"button_find_in_page", {360, 376, 79, 35}, rgb(215, 215, 215)},
    {"button_page_forward", {438, 376, 47, 35}, kBlack},
    {"button_minimize", {732, 78, 55, 21}, kBlack},
    {"button_close", {732, 110, 55, 21}, kBlack},
    {"button_crossword_find", {378, 470, 45, 47}, kWhite},
    {"button_alphabet", {426, 424, 93, 45}, rgb(231, 231, 231)},
    {"button_crossword", {518, 424, 97, 45}, rgb(231, 101, 26)},
    {"button_search", {426, 468, 95, 45}, rgb(231, 101, 26)},
    {"button_info", {518, 468, 97, 43}, rgb(231, 101, 26)},
};
constexpr int kPanelButtonCount = sizeof(kPanelButtons) / sizeof(kPanelButtons[0]);

// The find ball (the crossword find button) shows only with the crossword
// panel. Its face is not cut from the skin: it is drawn on a white ground,
// which is its key.
constexpr int kFindBall = 5;

struct LetterButton {
    const char* picture;  // its pictures are <picture>_0 and _1: letter_01 for А ... letter_30 for Я
    Rect rect;            // on the alphabet panel
    Rgb key;
};

// The letter buttons of the alphabet panel, row by row: button i is the
// letter slovar::kLetterPages[i] (letterpages.h), А ... Я with Ё after Е.
// Their white ground is the key and does not react; Ш's key does not occur
// on its face, so its whole face reacts, white ground included.
constexpr LetterButton kLetters[] = {
    {"letter_01", {0, 8, 25, 25}, kWhite},    {"letter_02", {22, 8, 25, 23}, kWhite},
    {"letter_03", {44, 8, 25, 25}, kWhite},   {"letter_04", {68, 8, 25, 25}, kWhite},
    {"letter_05", {92, 8, 23, 23}, kWhite},   {"letter_06", {116, 8, 23, 23}, kWhite},
    {"letter_07", {138, 8, 23, 23}, kWhite},  {"letter_08", {160, 8, 23, 23}, kWhite},
    {"letter_09", {182, 8, 23, 23}, kWhite},  {"letter_10", {204, 8, 23, 23}, kWhite},
    {"letter_11", {0, 34, 23, 23}, kWhite},   {"letter_12", {22, 34, 23, 23}, kWhite},
    {"letter_13", {44, 34, 23, 23}, kWhite},  {"letter_14", {68, 34, 23, 23}, kWhite},
    {"letter_15", {90, 34, 25, 23}, kWhite},  {"letter_16", {114, 34, 23, 23}, kWhite},
    {"letter_17", {138, 34, 23, 23}, kWhite}, {"letter_18", {160, 34, 23, 21}, kWhite},
    {"letter_19", {182, 34, 23, 23}, kWhite}, {"letter_20", {204, 34, 23, 23}, kWhite},
    {"letter_21", {0, 60, 23, 23}, kWhite},   {"letter_22", {22, 60, 23, 23}, kWhite},
    {"letter_23", {44, 60, 23, 23}, kWhite},  {"letter_24", {68, 60, 23, 23}, kWhite},
    {"letter_25", {90, 60, 23, 23}, kWhite},  {"letter_26", {114, 60, 23, 23}, rgb(249, 247, 251)},
    {"letter_27", {138, 60, 23, 23}, kWhite}, {"letter_28", {160, 60, 23, 23}, kWhite},
    {"letter_29", {182, 60, 21, 23}, kWhite}, {"letter_30", {204, 60, 23, 23}, kWhite},
};
static_assert(std::size(kLetters) == slovar::kLetterPages.size());

// The splash window: its picture on a green ground, which the window cuts
// away. Pure green and the nearly green fringe an anti-aliased edge leaves on
// it are outside; every pixel of the plate fails this test.
constexpr Size kSplash{400, 290};
constexpr Rect kSplashProgress{126, 248, 145, 15};  // the progress bar

constexpr bool isSplashGround(Rgb pixel) {
    const int red = (pixel >> 16) & 0xff, green = (pixel >> 8) & 0xff, blue = pixel & 0xff;
    return green > 200 && red < 60 && blue < 60;
}

// The information window: a pixel belongs to it when its centre lies
// in the capsule (rounded by half its height) or in the oval; the flat ground
// of its picture fills exactly the rest.
constexpr Size kInfo{450, 276};
constexpr Rect kInfoCapsule{29, 6, 393, 37};
constexpr Rect kInfoOval{8, 23, 435, 247};

// Its OK button. The face pictures ("info_ok") are one pixel wider and taller
// than the button, which shows their top left.
constexpr Button kInfoOk{"info_ok", {178, 206, 103, 45}, rgb(161, 154, 202)};

}  // namespace skinlayout
