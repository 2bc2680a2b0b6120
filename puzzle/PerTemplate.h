// SPDX-License-Identifier: GPL-3.0-or-later
// PerTemplate.h: what a template's search works out of it, worked out once per template.
#pragma once

#include "Puzzle.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

// What `Make` gives for `table`, made once and kept: the built-in template's at hand, the others'
// in a map that threads of the index program share.
template <auto Make>
const auto& MadeOnceFor(const TemplateTable& table) {
    using Value = decltype(Make(table));
    static const Value builtIn = Make(BuiltInTemplate);
    if (table == BuiltInTemplate)
        return builtIn;
    static std::mutex guard;
    static std::map<std::string, std::unique_ptr<const Value>> made;
    const std::lock_guard<std::mutex> lock(guard);
    std::unique_ptr<const Value>& value = made[TemplateText(table)];
    if (!value)
        value = std::make_unique<const Value>(Make(table));
    return *value;
}
