// The words a piece carries. Each is also the id of the voice sound that
// says it, so the sound library holds one voice clip per word.
#pragma once

#include <array>
#include <string_view>

namespace game::words {

// These views point at string literals, which live for the whole run, so they can be kept without
// copying the text. Changing a text also changes the voice id it stands for, so the sound library
// has to change with it.
inline constexpr std::string_view kRed = "red";
inline constexpr std::string_view kOrange = "orange";
inline constexpr std::string_view kYellow = "yellow";
inline constexpr std::string_view kGreen = "green";
inline constexpr std::string_view kBlue = "blue";
inline constexpr std::string_view kPurple = "purple";
inline constexpr std::string_view kPink = "pink";
inline constexpr std::string_view kBrown = "brown";
inline constexpr std::string_view kGray = "gray";
inline constexpr std::string_view kWhite = "white";
inline constexpr std::string_view kBlack = "black";

// A shape and a colour have the same type here, so the compiler will not notice the two being
// swapped.
inline constexpr std::string_view kCircle = "circle";
inline constexpr std::string_view kOval = "oval";
inline constexpr std::string_view kSemicircle = "semicircle";
inline constexpr std::string_view kSector = "sector";
inline constexpr std::string_view kCrescent = "crescent";
inline constexpr std::string_view kTriangle = "triangle";
inline constexpr std::string_view kSquare = "square";
inline constexpr std::string_view kRectangle = "rectangle";
inline constexpr std::string_view kDiamond = "diamond";
inline constexpr std::string_view kTrapezoid = "trapezoid";
inline constexpr std::string_view kPentagon = "pentagon";
inline constexpr std::string_view kStar = "star";
inline constexpr std::string_view kHeart = "heart";

// The type and the length, 11, are deduced from the list. A new colour constant is not part of it
// until it is added here as well.
inline constexpr std::array kColours = {kRed,  kOrange, kYellow, kGreen, kBlue, kPurple,
                                        kPink, kBrown,  kGray,   kWhite, kBlack};
// Its 13 entries are kept by hand in the order of the constants above.
inline constexpr std::array kShapes = {kCircle,    kOval,    kSemicircle, kSector,   kCrescent, kTriangle, kSquare,
                                       kRectangle, kDiamond, kTrapezoid,  kPentagon, kStar,     kHeart};

}  // namespace game::words
