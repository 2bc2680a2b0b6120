// SPDX-License-Identifier: GPL-3.0-or-later
// LocalDate.h: a date of the local calendar as the game's rules count days.
#pragma once

#include "puzzle/CivilDate.h"

#include <QDate>

inline CivilDate CivilDateOf(const QDate& date) {
    return {date.year(), date.month(), date.day()};
}
