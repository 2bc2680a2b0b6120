// SPDX-License-Identifier: GPL-3.0-or-later
// SealedText.cpp: sealing text with its line count and checksum, checking the seal, and the
// fields' reading.
#include "SealedText.h"

#include <algorithm>
#include <cstdio>

namespace {

// The unsigned char keeps bytes above 127 from being sign-extended before the xor, and the
// multiplication wraps at 32 bits. Sealed and Unseal must share this function, or no seal would
// match.
uint32_t Checksum(std::string_view bytes) {
    uint32_t hash = 2166136261u; // FNV-1a
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 16777619u;
    }
    return hash;
}

// all_of is true for an empty range, so emptiness is refused separately.
bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
}

} // namespace

std::string Sealed(const SealedFormat& format, const std::string& lines) {
    const std::string body = std::string(format.Header) + std::to_string(format.Version) + "\n" + lines;
    // The header line counts too: two lines after it give "end 3". The checksum covers the same
    // bytes.
    const auto count = std::count(body.begin(), body.end(), '\n');
    char checksum[16];
    // Padding to eight digits matters, because Unseal refuses a checksum of any other length.
    std::snprintf(checksum, sizeof checksum, "%08x", unsigned(Checksum(body)));
    return body + "end " + std::to_string(count) + " " + checksum + "\n";
}

// The order of the checks decides which status a text gets. On success body is a view into `text`,
// so the caller's characters must outlive the result.
Unsealed Unseal(std::string_view text, const SealedFormat& format) {
    Unsealed result;
    const auto fail = [&result](Unsealed::Status status) {
        result.status = status;
        result.body = {};
        return result;
    };
    const std::string_view header = format.Header;
    if (text.empty())
        return fail(Unsealed::Empty);
    // A text that stops inside the header but matches it so far counts as cut off, not as another
    // format.
    if (text.substr(0, header.size()) != header)
        return fail(text.size() < header.size() && header.substr(0, text.size()) == text
                        ? Unsealed::Truncated
                        : Unsealed::NotOurs);
    // The version is read before the line is known to end: a newer version's header alone is
    // still a newer version's.
    const size_t headerEnd = text.find('\n');
    // Without a newline headerEnd is npos; the difference is still larger than the text, so substr
    // takes everything to the end.
    const std::string_view versionText = text.substr(header.size(), headerEnd - header.size());
    if (!AllDigits(versionText))
        return fail(versionText.empty() && headerEnd == std::string_view::npos
                        ? Unsealed::Truncated
                        : Unsealed::Damaged);
    // Digits past an int are a later version too.
    const auto version = ParseInt<int>(versionText, 0, std::numeric_limits<int>::max());
    // The text is known to be all digits, so a failed parse can only mean a number too large for
    // an int.
    if (!version || *version > format.Version)
        return fail(Unsealed::NewerVersion);
    // A newer version's file may be as long as that version lets it be; one of ours may not.
    if (*version < format.Oldest || text.size() > format.MostBytes)
        return fail(Unsealed::Damaged);
    if (headerEnd == std::string_view::npos || text.back() != '\n')
        return fail(Unsealed::Truncated);
    // Starting at size - 2 skips the final newline; a version digit and that newline are present,
    // so it cannot wrap. If the header is the only line, rfind gives npos, lastStart becomes 0,
    // and the next test reports a cut-off text.
    const size_t lastStart = text.rfind('\n', text.size() - 2) + 1;
    const std::string_view endLine = text.substr(lastStart, text.size() - 1 - lastStart);
    if (endLine.substr(0, 4) != "end " || lastStart <= headerEnd)
        return fail(Unsealed::Truncated);
    const std::string_view body = text.substr(0, lastStart);
    const std::string_view fields = endLine.substr(4);
    const size_t space = fields.find(' ');
    if (space == std::string_view::npos)
        return fail(Unsealed::Damaged);
    const auto count =
        ParseInt<int64_t>(fields.substr(0, space), 0, std::numeric_limits<int64_t>::max());
    const std::string_view sum = fields.substr(space + 1);
    uint32_t expected = 0;
    const auto [sumEnd, sumError] = std::from_chars(sum.data(), sum.data() + sum.size(), expected, 16);
    // from_chars would accept fewer digits, so the length is tested as well. The count is checked
    // for presence before it is read, and the checksum is computed last.
    if (sum.size() != 8 || sumError != std::errc() || sumEnd != sum.data() + sum.size() ||
        !count || *count != std::count(body.begin(), body.end(), '\n') ||
        expected != Checksum(body))
        return fail(Unsealed::Damaged);
    result.status = Unsealed::Ok;
    result.version = *version;
    result.body = body.substr(headerEnd + 1);
    return result;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    if (text.empty())
        return parts;
    // There is one part more than there are separators: "a,b," split at ',' gives "a", "b" and "".
    parts.reserve(size_t(std::count(text.begin(), text.end(), separator)) + 1);
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(separator, from);
        parts.push_back(
            text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos)
            return parts;
        from = at + 1;
    }
}

std::vector<std::string_view> Lines(std::string_view body) {
    std::vector<std::string_view> lines = Split(body, '\n');
    // The closing newline leaves one empty part at the end, and only that one is dropped: "a\n\n"
    // still gives "a" and a blank line.
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}
