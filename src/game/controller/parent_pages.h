// Joins the parental gate and the parents' and more-apps pages to the
// app-info manager: their views go into the manager's content layer, above
// the network monitor, and the manager opens the gate and, once it is
// passed, the page asked for.
#pragma once

namespace game {

class ExternalResManager;

// The library symbols of the views.
inline constexpr const char kParentGateSymbol[] = "ParentGate";
inline constexpr const char kParentCenterSymbol[] = "ParentCenterView";
inline constexpr const char kGameCenterSymbol[] = "GameCenterView";
// Their instance names in the manager's content layer.
inline constexpr const char kParentGateName[] = "parentGate";
inline constexpr const char kParentCenterName[] = "parentCenter";
inline constexpr const char kGameCenterName[] = "gameCenter";

// After the manager's init. The gate takes its view at once; each page takes
// its own when it is first opened, which is only ever through the gate and
// so after the configuration has arrived, which the pages read. Throws
// rt::Error before the manager's init or when a symbol is missing. Once: a
// second call finds the views in place and does nothing.
void installParentPages(ExternalResManager& manager);

}  // namespace game
