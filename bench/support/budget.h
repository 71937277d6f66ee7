#pragma once
// One line per measured figure, in the form the bench runner counts:
//   <name>: <value> <unit> (budget <value> <unit>)
// followed by " OVER" when the figure misses its budget.

#include <cstdio>
#include <string>

enum class Better { Lower, Higher };

inline void reportFigure(const std::string& name, double value, const std::string& unit,
                         double budget, Better better = Better::Lower) {
    const bool over = better == Better::Lower ? value > budget : value < budget;
    std::printf("%s: %.4g %s (budget %s%.4g %s)%s\n", name.c_str(), value, unit.c_str(),
                better == Better::Lower ? "" : ">= ", budget, unit.c_str(), over ? " OVER" : "");
    std::fflush(stdout);
}
