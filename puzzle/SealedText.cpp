// SealedText.cpp: sealing text with its line count and checksum, and checking the seal.
#include "SealedText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>

namespace {

uint32_t Checksum(std::string_view bytes) {
    uint32_t hash = 2166136261u; // FNV-1a
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 16777619u;
    }
    return hash;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
}

} // namespace

std::string Sealed(std::string body) {
    const auto lines = std::count(body.begin(), body.end(), '\n');
    char checksum[16];
    std::snprintf(checksum, sizeof checksum, "%08x", unsigned(Checksum(body)));
    return body + "end " + std::to_string(lines) + " " + checksum + "\n";
}

Unsealed Unseal(std::string_view text, std::string_view header, int version, size_t mostBytes) {
    Unsealed result;
    const auto fail = [&result](Unsealed::Status status) {
        result.status = status;
        result.body = {};
        return result;
    };
    if (text.empty())
        return fail(Unsealed::Empty);
    if (text.substr(0, header.size()) != header)
        return fail(text.size() < header.size() && header.substr(0, text.size()) == text
                        ? Unsealed::Truncated
                        : Unsealed::NotOurs);
    if (text.size() > mostBytes)
        return fail(Unsealed::Damaged);
    const size_t headerEnd = text.find('\n');
    if (headerEnd == std::string_view::npos)
        return fail(Unsealed::Truncated);
    const std::string_view versionText = text.substr(header.size(), headerEnd - header.size());
    // Digits alone, and few enough for an int: any later version reads as newer.
    if (!AllDigits(versionText) || versionText.size() > 9)
        return fail(AllDigits(versionText) ? Unsealed::NewerVersion : Unsealed::Damaged);
    const int found = std::stoi(std::string(versionText));
    if (found > version)
        return fail(Unsealed::NewerVersion);
    if (found != version)
        return fail(Unsealed::Damaged);
    if (text.back() != '\n')
        return fail(Unsealed::Truncated);
    const size_t lastStart = text.rfind('\n', text.size() - 2) + 1;
    const std::string_view endLine = text.substr(lastStart, text.size() - 1 - lastStart);
    if (endLine.substr(0, 4) != "end " || lastStart <= headerEnd)
        return fail(Unsealed::Truncated);
    const std::string_view body = text.substr(0, lastStart);
    const std::string_view fields = endLine.substr(4);
    const size_t space = fields.find(' ');
    if (space == std::string_view::npos)
        return fail(Unsealed::Damaged);
    const std::string_view count = fields.substr(0, space);
    const std::string_view sum = fields.substr(space + 1);
    uint32_t expected = 0;
    const auto [sumEnd, sumError] = std::from_chars(sum.data(), sum.data() + sum.size(), expected, 16);
    if (sum.size() != 8 || sumError != std::errc() || sumEnd != sum.data() + sum.size() ||
        !AllDigits(count) || count.size() > 12 ||
        std::stoll(std::string(count)) != std::count(body.begin(), body.end(), '\n') ||
        expected != Checksum(body))
        return fail(Unsealed::Damaged);
    result.status = Unsealed::Ok;
    result.body = body.substr(headerEnd + 1);
    return result;
}
