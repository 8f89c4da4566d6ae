// What a command leaves for the main loop to redraw before the next key.
// Commands return it; only the main loop keeps the redraw flags and does
// the redrawing, in its fixed order.
#pragma once

struct [[nodiscard]] Redraw {
    bool panel = false;  // the information panel: title, menu values, data table
    bool graph = false;  // the graph area, drawn again from the current screen's graph

    constexpr Redraw operator|(Redraw other) const { return {panel || other.panel, graph || other.graph}; }
    constexpr Redraw& operator|=(Redraw other) { return *this = *this | other; }
    constexpr bool operator==(const Redraw&) const = default;
};

inline constexpr Redraw redrawNothing{};
inline constexpr Redraw redrawPanelOnly{.panel = true};
inline constexpr Redraw redrawGraphOnly{.graph = true};
inline constexpr Redraw redrawEverything{.panel = true, .graph = true};
