// SPDX-License-Identifier: GPL-3.0-or-later
// SavedGames.cpp: reading, setting aside, merging and writing the games in play, with other
// games at the same time.
#include "storage/SavedGames.h"

#include "puzzle/SealedText.h"

#include <algorithm>

namespace {

constexpr std::string_view GameStart = GameSession::SessionTextHeader;
// Room for every game kept, twice over; a larger file is no file of ours.
constexpr size_t MostGamesBytes = 4 * SavedGames::KeptGames * 2 * 1024;
// Those games, and as many that another build kept beside them.
constexpr size_t MostEntries = 4 * SavedGames::KeptGames;
// The first line and the end line around the games.
constexpr size_t FrameBytes = 64;
// The bound comes to 4 * 64 * 2 * 1024 = 524288 bytes. ReadFile hands the same figure to KeptFile,
// so a larger file is turned down before it is unsealed.
constexpr SealedFormat GamesText{"Wendlow games ", 1, 1, MostGamesBytes};

// These words do double duty: they go into the name of a file set aside, and Load, Write and
// SetAside compare against some of them, so a change here must be made there too.
const char* StatusName(GamesParse::Status status) {
    switch (status) {
    case GamesParse::Ok:
        return "ok";
    case GamesParse::Damaged:
        return "damaged";
    case GamesParse::Truncated:
        return "truncated";
    case GamesParse::NewerVersion:
        return "newer-version";
    case GamesParse::NotGames:
        return "not-games";
    case GamesParse::Empty:
        return "empty";
    }
    return "damaged";
}

QString StatusWords(GamesParse::Status status) {
    switch (status) {
    case GamesParse::NewerVersion:
        return QStringLiteral("are from a newer version of Wendlow");
    case GamesParse::Truncated:
        return QStringLiteral("were cut short");
    default:
        return QStringLiteral("could not be read");
    }
}

bool Unfinished(const GameSession& game) {
    return game.Begun() && !game.Finished();
}

// A finished game is kept only of a day's puzzle, which reopens as it ended.
bool KeptFinished(const GameSession& game) {
    return game.Id().Kind == PuzzleKind::Daily;
}

// Whether two texts of a game differ at most in the events it owes the record: a window that
// only settled them (its record's write landed) made no step of the game.
bool SameBesideOwed(const std::string& one, const std::string& other) {
    if (one == other)
        return true;
    SessionParse a = ParseSession(one);
    SessionParse b = ParseSession(other);
    if (a.status != SessionParse::Ok || b.status != SessionParse::Ok)
        return false;
    a.session->Settle(a.session->Owed().size());
    b.session->Settle(b.session->Owed().size());
    return a.session->Serialize(0) == b.session->Serialize(0);
}

} // namespace

// The texts are joined with nothing between them. Each must begin with the GameStart line and
// close with an "end " line and its newline, or ParseGames cannot tell them apart.
std::string SerializeGames(const std::vector<std::string>& games) {
    std::string lines;
    for (const std::string& game : games)
        lines += game;
    return Sealed(GamesText, lines);
}

GamesParse ParseGames(std::string_view text) {
    GamesParse parse;
    const auto fail = [&parse](GamesParse::Status status) {
        parse.status = status;
        parse.games.clear();
        parse.texts.clear();
        return parse;
    };
    const Unsealed sealed = Unseal(text, GamesText);
    switch (sealed.status) {
    case Unsealed::Ok:
        break;
    case Unsealed::Damaged:
        return fail(GamesParse::Damaged);
    case Unsealed::Truncated:
        return fail(GamesParse::Truncated);
    case Unsealed::NewerVersion:
        return fail(GamesParse::NewerVersion);
    case Unsealed::NotOurs:
        return fail(GamesParse::NotGames);
    case Unsealed::Empty:
        return fail(GamesParse::Empty);
    }
    // Each game runs from its own first line to its own end line.
    std::string_view rest = sealed.body;
    while (!rest.empty()) {
        if (rest.substr(0, GameStart.size()) != GameStart || parse.texts.size() >= MostEntries)
            return fail(GamesParse::Damaged);
        size_t end = 0;
        size_t lineStart = 0;
        while (end == 0) {
            const size_t lineEnd = rest.find('\n', lineStart);
            if (lineEnd == std::string_view::npos)
                return fail(GamesParse::Damaged);
            if (rest.substr(lineStart, 4) == "end ")
                end = lineEnd + 1;
            lineStart = lineEnd + 1;
        }
        const std::string_view one = rest.substr(0, end);
        // A game this build cannot play here (a puzzle it does not know, a newer game's format,
        // one that does not fit its puzzle) is another build's or another window's: kept.
        SessionParse game = ParseSession(one);
        if (game.status == SessionParse::Ok) {
            // Written twice, the later one is the game; the earlier stays as it was.
            for (std::optional<GameSession>& earlier : parse.games)
                if (earlier && earlier->Id() == game.session->Id())
                    earlier.reset();
        }
        parse.games.push_back(std::move(game.session));
        parse.texts.emplace_back(one);
        rest.remove_prefix(end);
    }
    parse.status = GamesParse::Ok;
    return parse;
}

SavedGames::SavedGames(const QString& folder, QObject* parent)
    : QObject(parent), file_(folder, QStringLiteral("games"), RetryMs, [this] { Write(LockWaitMs); }) {}

SavedGames::~SavedGames() = default;

QString SavedGames::GamesPath() const {
    return file_.Path();
}

bool SavedGames::ReadFile(std::vector<Entry>& entries, QString& why) {
    entries.clear();
    const KeptFile::Contents contents = file_.Read(qint64(MostGamesBytes));
    fileGone_ = contents.missing;
    if (contents.missing) {
        diskText_.clear();
        diskEntries_.clear();
        return true;
    }
    GamesParse parse;
    if (!contents.error.isEmpty()) {
        why = QStringLiteral("could-not-open");
        openError_ = contents.error;
        return false;
    }
    if (contents.tooLarge) {
        // Past the bound, unless its first line says a newer version wrote it.
        const std::string_view head(contents.bytes.constData(), size_t(contents.bytes.size()));
        parse.status = ParseGames(head).status == GamesParse::NewerVersion
                           ? GamesParse::NewerVersion
                           : GamesParse::Damaged;
    } else {
        const std::string_view text(contents.bytes.constData(), size_t(contents.bytes.size()));
        // As this window last saw it: nothing to check again (each game costs its puzzle).
        if (!diskText_.empty() && text == diskText_) {
            entries = diskEntries_;
            return true;
        }
        parse = ParseGames(text);
        if (parse.status == GamesParse::Ok)
            diskText_ = std::string(text);
    }
    if (parse.status != GamesParse::Ok) {
        why = QString::fromLatin1(StatusName(parse.status));
        return false;
    }
    for (size_t i = 0; i < parse.texts.size(); ++i) {
        const std::optional<GameSession>& game = parse.games[i];
        entries.push_back({game ? std::optional<PuzzleId>(game->Id()) : std::nullopt,
                           parse.texts[i], game && game->Finished()});
    }
    diskEntries_ = entries;
    return true;
}

void SavedGames::Refresh() {
    if (!writable_)
        return;
    const std::string before = diskText_;
    std::vector<Entry> disk;
    QString why;
    // An unreadable file is left to the next write, which sets it aside and tells the player.
    if (!ReadFile(disk, why) || diskText_ == before)
        return;
    std::vector<PuzzleId> lost;
    entries_ = Merged(std::move(disk), lost);
    for (const PuzzleId& id : lost)
        emit overtaken(id);
}

QString SavedGames::Load() {
    QString why;
    if (ReadFile(entries_, why))
        return QString();
    entries_.clear();
    if (why == QLatin1String("could-not-open")) {
        writable_ = false;
        return QStringLiteral("Your games in play could not be read (%1); they are left as they "
                              "are.")
            .arg(openError_);
    }
    // Another version's games are its own: left exactly as they are, and none kept here.
    if (why == QLatin1String("newer-version")) {
        writable_ = false;
        return QStringLiteral("Your games in play are from a newer version of Wendlow; this one "
                              "leaves them as they are and keeps none.");
    }
    const auto lock = file_.TryLock(200);
    if (!lock) {
        writable_ = false;
        return QStringLiteral("Your games in play could not be read; new ones are not kept.");
    }
    // Read once more under the lock: another game may have set it aside and begun anew.
    if (ReadFile(entries_, why))
        return QString();
    entries_.clear();
    return SetAside(why);
}

// `why` names the new file, while the wording for the player knows three cases: "empty" and
// "not-games" are told as damage.
QString SavedGames::SetAside(const QString& why) {
    const GamesParse::Status status =
        why == QLatin1String("newer-version") ? GamesParse::NewerVersion
        : why == QLatin1String("truncated")   ? GamesParse::Truncated
                                              : GamesParse::Damaged;
    const KeptFile::Aside aside = file_.SetAside(why);
    if (aside.outcome == KeptFile::Aside::Kept)
        return QStringLiteral("Your games in play %1; they were kept as %2 and play starts afresh.")
            .arg(StatusWords(status), aside.name);
    writable_ = false;
    return QStringLiteral("Your games in play %1 and could not be set aside; new ones are not "
                          "kept.")
        .arg(StatusWords(status));
}

std::optional<GameSession> SavedGames::Find(const PuzzleId& id) {
    Refresh();
    TakenUp(id);
    for (const Entry& entry : entries_)
        if (entry.id == id) {
            SessionParse game = ParseSession(entry.text);
            if (game.status == SessionParse::Ok)
                return std::move(game.session);
        }
    return std::nullopt;
}

std::vector<GameSession> SavedGames::RecentUnfinished(int count) {
    Refresh();
    std::vector<GameSession> games;
    for (auto it = entries_.rbegin(); it != entries_.rend() && int(games.size()) < count; ++it) {
        if (!it->id || it->finished)
            continue;
        SessionParse game = ParseSession(it->text);
        if (game.status == SessionParse::Ok && Unfinished(*game.session))
            games.push_back(std::move(*game.session));
    }
    return games;
}

std::optional<GameSession> SavedGames::LastUnfinished() {
    Refresh();
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (!it->id || it->finished)
            continue;
        SessionParse game = ParseSession(it->text);
        if (game.status == SessionParse::Ok && Unfinished(*game.session)) {
            TakenUp(*it->id);
            return std::move(game.session);
        }
    }
    return std::nullopt;
}

void SavedGames::TakenUp(const PuzzleId& id) {
    // A change of its own not yet written goes on from what this window knew before it.
    for (const Entry& change : changes_)
        if (change.id == id)
            return;
    if (std::find(dropped_.begin(), dropped_.end(), id) != dropped_.end())
        return;
    std::optional<std::string> text;
    for (const Entry& entry : diskEntries_)
        if (entry.id == id)
            text = entry.text;
    Know(id, std::move(text));
}

void SavedGames::TakenUpAs(const PuzzleId& id, const std::string& text) {
    for (const Entry& change : changes_)
        if (change.id == id)
            return;
    Know(id, text);
}

void SavedGames::Know(const PuzzleId& id, std::optional<std::string> text) {
    known_.erase(std::remove_if(known_.begin(), known_.end(),
                                [&id](const Known& k) { return k.id == id; }),
                 known_.end());
    known_.push_back({id, std::move(text)});
    // The oldest are forgotten: their games are written as they come, as before any was known.
    if (known_.size() > size_t(4 * KeptGames))
        known_.erase(known_.begin());
}

namespace {

// A template because Entry is private to SavedGames and cannot be named here. The entries left
// keep their order, which the oldest-first rule needs.
template <class Entries, class Id> void Remove(Entries& entries, const Id& id) {
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&id](const auto& entry) { return entry.id == id; }),
                  entries.end());
}

} // namespace

std::vector<std::pair<PuzzleId, std::string>> SavedGames::Texts() const {
    std::vector<std::pair<PuzzleId, std::string>> texts;
    for (const Entry& entry : entries_)
        if (entry.id)
            texts.emplace_back(*entry.id, entry.text);
    return texts;
}

std::vector<GameSession> SavedGames::Owing() const {
    std::vector<GameSession> owing;
    for (const Entry& entry : entries_) {
        SessionParse game = ParseSession(entry.text);
        if (game.status == SessionParse::Ok && !game.session->Owed().empty())
            owing.push_back(std::move(*game.session));
    }
    return owing;
}

void SavedGames::Settled(const GameSession& game) {
    const auto at = std::find_if(entries_.begin(), entries_.end(),
                                 [&game](const Entry& entry) { return entry.id == game.Id(); });
    if (at == entries_.end())
        return;
    // Kept finished only for what it owed: with that settled it goes, as a step would drop it.
    if (game.Finished() && !KeptFinished(game) && game.Owed().empty()) {
        Stage(game, 0);
        Write(LockWaitMs);
        return;
    }
    at->text = game.Serialize(0);
    Remove(changes_, game.Id());
    changes_.push_back(*at);
    changes_.back().inPlace = true;
    pending_ = true;
    Write(LockWaitMs);
}

void SavedGames::Keep(const GameSession& session, int64_t nowMs) {
    Keep({Latest{session, nowMs}});
}

void SavedGames::Keep(const std::vector<Latest>& games) {
    // A game with no move has nothing to keep, nor does it replace what is kept of its puzzle.
    bool staged = false;
    for (const Latest& game : games)
        if (game.session.Begun()) {
            Stage(game.session, game.nowMs);
            staged = true;
        }
    if (staged)
        Write(LockWaitMs);
}

void SavedGames::Stage(const GameSession& session, int64_t nowMs) {
    const PuzzleId id = session.Id();
    Remove(entries_, id);
    Remove(changes_, id);
    dropped_.erase(std::remove(dropped_.begin(), dropped_.end(), id), dropped_.end());
    // A finished game stays while it owes the record events: they go with it until written.
    if (!session.Finished() || KeptFinished(session) || !session.Owed().empty()) {
        const Entry entry{id, session.Serialize(nowMs), session.Finished()};
        entries_.push_back(entry);
        changes_.push_back(entry);
    } else {
        dropped_.push_back(id);
    }
    Trim(entries_);
    pending_ = true;
}

void SavedGames::Trim(std::vector<Entry>& entries) const {
    // The oldest go first, of the unfinished and of the finished alike.
    for (bool finished : {false, true}) {
        int count = 0;
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->id && it->finished == finished)
                ++count;
        for (auto it = entries.begin(); count > KeptGames && it != entries.end();) {
            if (it->id && it->finished == finished) {
                it = entries.erase(it);
                --count;
            } else {
                ++it;
            }
        }
    }
    // The games this build cannot use stay while the file keeps within what it reads; past that
    // the oldest of them give way, and then the oldest of all.
    size_t bytes = FrameBytes;
    for (const Entry& entry : entries)
        bytes += entry.text.size();
    for (bool unusable : {true, false})
        for (auto it = entries.begin();
             (entries.size() > MostEntries || bytes > MostGamesBytes) && it != entries.end();) {
            if (!it->id.has_value() == unusable) {
                bytes -= it->text.size();
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
}

std::vector<SavedGames::Entry> SavedGames::Merged(std::vector<Entry> base,
                                                   std::vector<PuzzleId>& lost) {
    const auto overtaken = [this, &base](const PuzzleId& id) {
        // No file at all is no other window's word (a cleaner or a sync tool took the folder):
        // this window's games are written again as it has them.
        if (fileGone_)
            return false;
        for (const Known& known : known_) {
            if (known.id != id)
                continue;
            const std::string* now = nullptr;
            for (const Entry& entry : base)
                if (entry.id == id)
                    now = &entry.text;
            return now ? !known.text || !SameBesideOwed(*known.text, *now)
                       : known.text.has_value();
        }
        return false;
    };
    const auto give = [&lost, &overtaken](const PuzzleId& id) {
        if (!overtaken(id))
            return false;
        lost.push_back(id);
        return true;
    };
    dropped_.erase(std::remove_if(dropped_.begin(), dropped_.end(), give), dropped_.end());
    changes_.erase(std::remove_if(changes_.begin(), changes_.end(),
                                  [&give](const Entry& entry) { return give(*entry.id); }),
                   changes_.end());
    for (const PuzzleId& id : dropped_)
        Remove(base, id);
    for (const Entry& entry : changes_) {
        const auto at = std::find_if(base.begin(), base.end(),
                                     [&entry](const Entry& e) { return e.id == entry.id; });
        if (entry.inPlace && at != base.end()) {
            at->text = entry.text;
            at->finished = entry.finished;
            continue;
        }
        Remove(base, *entry.id);
        base.push_back(entry);
    }
    Trim(base);
    return base;
}

bool SavedGames::Flush(int waitMs) {
    return !pending_ || Write(waitMs);
}

bool SavedGames::Write(int waitMs) {
    if (!pending_ || !writable_)
        return !pending_;
    const auto failed = [this](const QString& why) {
        lastFailure_ = why;
        emit trouble(QStringLiteral("Your game in play could not be kept: %1").arg(why));
        return false;
    };
    const KeptFile::WriteLock lock = file_.LockToWrite(waitMs);
    if (!lock.held)
        return lock.busy ? false : failed(lock.refused);
    // What another game kept meanwhile stays; this window's changes go on top of it.
    std::vector<Entry> disk;
    QString why;
    if (!ReadFile(disk, why)) {
        // Damaged since it was read: set aside, never overwritten; this window's games go on
        // from the file as it last read or wrote it.
        disk = diskEntries_;
        if (why == QLatin1String("could-not-open"))
            return failed(QStringLiteral("the file cannot be read"));
        if (why == QLatin1String("newer-version")) {
            writable_ = false;
            return failed(QStringLiteral("a newer version of Wendlow keeps them now"));
        }
        emit trouble(SetAside(why));
        if (!writable_)
            return false;
    }
    std::vector<PuzzleId> lost;
    entries_ = Merged(std::move(disk), lost);
    const auto tell = [this, &lost] {
        for (const PuzzleId& id : lost)
            emit overtaken(id);
    };
    std::vector<std::string> texts;
    for (const Entry& entry : entries_)
        texts.push_back(entry.text);
    const std::string text = SerializeGames(texts);
    if (const auto error = file_.Write(text)) {
        tell();
        return failed(*error);
    }
    diskText_ = text;
    diskEntries_ = entries_;
    for (const Entry& entry : changes_)
        Know(*entry.id, entry.text);
    for (const PuzzleId& id : dropped_)
        Know(id, std::nullopt);
    changes_.clear();
    dropped_.clear();
    pending_ = false;
    lastFailure_.clear();
    file_.StopRetry();
    tell();
    return true;
}
