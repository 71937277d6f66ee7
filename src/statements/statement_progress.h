#pragma once
// How far a long step has come, for a progress bar: what is being done
// ("Lendo o extrato"), units done and units in all (done runs from 0 to
// total; total may be 0 while it is not known). Called on the thread that
// runs the step, a few hundred times at most.

#include <QString>
#include <QtGlobal>

#include <functional>

using StatementProgress = std::function<void(const QString& what, qint64 done, qint64 total)>;
