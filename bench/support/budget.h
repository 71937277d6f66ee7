#pragma once
// One line per measured figure, in the form the bench runner counts:
//   <name>: <value> <unit> (budget <value> <unit>)
// followed by " OVER" when the figure misses its budget. A figure with a
// storage floor (direct_file.h) shows it beside the budget, with the ratio:
//   <name>: <value> <unit> (budget <value> <unit>; floor <value> <unit>, <ratio>x)

#include <cstdio>
#include <string>

enum class Better { Lower, Higher };

inline void reportFigure(const std::string& name, double value, const std::string& unit, double budget,
                         Better better = Better::Lower, double floor = -1)
{
    const bool over = better == Better::Lower ? value > budget : value < budget;
    std::string floorText;
    if (floor > 0) {
        char text[96];
        std::snprintf(text, sizeof text, "; floor %.4g %s, %.2gx", floor, unit.c_str(), value / floor);
        floorText = text;
    }
    std::printf("%s: %.4g %s (budget %s%.4g %s%s)%s\n", name.c_str(), value, unit.c_str(),
                better == Better::Lower ? "" : ">= ", budget, unit.c_str(), floorText.c_str(), over ? " OVER" : "");
    std::fflush(stdout);
}

// A figure to be kept low, with its floor.
inline void reportFigureWithFloor(const std::string& name, double value, const std::string& unit, double budget,
                                  double floor)
{
    reportFigure(name, value, unit, budget, Better::Lower, floor);
}

// How a figure grew from 1,000,000 to 10,000,000 entries: a linear one (a
// load, a backup, a whole pass) at most 11 times, a flat one (what a user
// waits for at a window, a rate per page) at most 2 times.
enum class Growth { Linear, Flat };

inline void reportGrowth(const std::string& name, double at1M, double at10M, Growth growth)
{
    reportFigure("growth 1M -> 10M, " + name, at10M / at1M, "x", growth == Growth::Linear ? 11 : 2);
}
