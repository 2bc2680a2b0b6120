// SPDX-License-Identifier: GPL-3.0-or-later
// GameAccessibility.cpp: accessible roles, names and descriptions of the game's own controls.
#include "ui/GameAccessibility.h"

#include "platform/TStaticText.h"
#include "platform/Zoom.h"
#include "puzzle/BoardReading.h"
#include "ui/U_Wendlow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <map>
#include <optional>

namespace {

// The property that makes a label a figure: its caption.
const char* const FigureCaption = "wendlowFigureCaption";
// The property of a label a reader is not given, and of one given as a paragraph.
const char* const HiddenCaption = "wendlowHiddenCaption";
const char* const Paragraph = "wendlowParagraph";

class HiddenAccessible : public QAccessibleWidget {
  public:
    explicit HiddenAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::StaticText) {}
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
};

class ParagraphAccessible : public QAccessibleWidget {
  public:
    explicit ParagraphAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::Paragraph) {}
    QString text(QAccessible::Text t) const override {
        const auto* label = static_cast<const QLabel*>(widget());
        if (t == QAccessible::Name && label->accessibleName().isEmpty())
            return label->text();
        return QAccessibleWidget::text(t);
    }
};

// A label that reads its caption and its value as one name. It sets no accessible name of its
// own, so that QLabel itself tells readers of each new text as a change of the name.
class FigureAccessible : public QAccessibleWidget {
  public:
    FigureAccessible(QLabel* label, QAccessible::Role role) : QAccessibleWidget(label, role) {}

    QString text(QAccessible::Text t) const override {
        const auto* label = static_cast<const QLabel*>(widget());
        if (t == QAccessible::Name)
            return QStringLiteral("%1: %2").arg(label->property(FigureCaption).toString(),
                                                label->text());
        if (t == QAccessible::Value)
            return label->text();
        return QAccessibleWidget::text(t);
    }
};

bool GamePaused(const TBlock& block) {
    const auto* form = qobject_cast<const TForm1*>(block.window());
    return form && form->Paused();
}

// The game's window of `widget` once it is a whole one; nullptr while it is made or destroyed.
const TForm1* FormOf(const QWidget* widget) {
    return widget ? qobject_cast<const TForm1*>(widget->window()) : nullptr;
}

Puzzle PuzzleOf(const QWidget* widget) {
    const TForm1* form = FormOf(widget);
    return form ? form->Session().CurrentPuzzle() : BuiltInPuzzle();
}

// What the blocks show, which is what a reader must hear: the session's state laid out.
GameState StateShown(const BlockList<TBlock>& blocks) {
    GameState state;
    for (int j = 0; j < BlockCount; ++j)
        if (blocks[j])
            state.Blocks[j].Space = blocks[j]->PlacedSpace();
    return state;
}

// The board of its window, with its lines; any other grid has none.
bool IsGameBoard(const QWidget* widget) {
    const TForm1* form = FormOf(widget);
    return form && form->Board == widget && form->Blocks[0];
}

struct LineText {
    QString Name;
    QString Description;
    QRect Rect; // on the screen
};

int LineCount(const TStringGrid* board) {
    return IsGameBoard(board)
               ? int(LinesOfPuzzle(FormOf(board)->Session().CurrentPuzzle()).size())
               : 0;
}

LineText LineTextOf(const TStringGrid* board, const BoardLetters& letters, const TemplateRun& line) {
    const Cell last = line.At(line.Length - 1);
    // Where the zoom draws the cells, as a reader must find them.
    const QRect rect = ZoomOf(board).Span(board->CellRect(line.First.Col, line.First.Row)
                                              .ToQRect()
                                              .united(board->CellRect(last.Col, last.Row).ToQRect()));
    const std::string reading =
        FormOf(board)->Paused() ? std::string(HiddenLineReading) : LineReading(letters, line);
    // The letters in the name too: flat review and "where am I" read names alone.
    return {QString::fromStdString(LineNameWithReading(line, reading)),
            QString::fromStdString(reading),
            QRect(board->viewport()->mapToGlobal(rect.topLeft()), rect.size())};
}

// Line `index` as it reads now; none past the last.
std::optional<LineText> LineAt(const TStringGrid* board, int index) {
    if (index < 0 || index >= LineCount(board))
        return std::nullopt;
    const TForm1* form = FormOf(board);
    const Puzzle& puzzle = form->Session().CurrentPuzzle();
    return LineTextOf(board, LettersOnBoard(puzzle, StateShown(form->Blocks)),
                      LinesOfPuzzle(puzzle)[std::size_t(index)]);
}

QList<LineText> LinesOf(const TStringGrid* board) {
    QList<LineText> lines;
    if (!IsGameBoard(board))
        return lines;
    const TForm1* form = FormOf(board);
    const Puzzle& puzzle = form->Session().CurrentPuzzle();
    const BoardLetters letters = LettersOnBoard(puzzle, StateShown(form->Blocks));
    for (const TemplateRun& line : LinesOfPuzzle(puzzle))
        lines.append(LineTextOf(board, letters, line));
    return lines;
}

class BoardAccessible;

// One line of the template: no object of its own, found again by its place among the lines.
class LineAccessible : public QAccessibleInterface {
  public:
    LineAccessible(BoardAccessible* board, TStringGrid* grid, int index)
        : board_(board), grid_(grid), index_(index) {}

    bool isValid() const override { return grid_ && index_ < LineCount(grid_); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        const std::optional<LineText> line = LineAt(grid_, index_);
        if (line && t == QAccessible::Name)
            return line->Name;
        if (line && t == QAccessible::Description)
            return line->Description;
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const std::optional<LineText> line = LineAt(grid_, index_);
        return line ? line->Rect : QRect();
    }
    // Items of the board, not labels: a reader that comes to the board says its shape, not
    // every line's name.
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = !grid_ || !grid_->isVisible();
        return state;
    }
    int Index() const { return index_; }

  private:
    BoardAccessible* board_;
    QPointer<TStringGrid> grid_;
    int index_;
};

// The board: a panel whose children are the template's lines, in reading order. Each line's
// interface is made once and kept while the board lives, so that a reader finds it again.
class BoardAccessible : public QAccessibleWidget {
  public:
    explicit BoardAccessible(TStringGrid* board) : QAccessibleWidget(board, QAccessible::Pane) {}
    ~BoardAccessible() override {
        for (const auto& entry : made_)
            QAccessible::deleteAccessibleInterface(entry.second);
    }

    int childCount() const override { return LineCount(Grid()); }
    QAccessibleInterface* child(int index) const override {
        return index >= 0 && index < childCount() ? Line(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* line = dynamic_cast<const LineAccessible*>(child);
        return line && line->parent() == this ? line->Index() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* line = child(i); line->rect().contains(x, y))
                return line;
        return nullptr;
    }

    QAccessibleInterface* Line(int index) const {
        auto found = made_.find(index);
        if (found == made_.end()) {
            auto* line = new LineAccessible(const_cast<BoardAccessible*>(this), Grid(), index);
            found = made_.emplace(index, QAccessible::registerAccessibleInterface(line)).first;
        }
        return QAccessible::accessibleInterface(found->second);
    }

  private:
    TStringGrid* Grid() const { return static_cast<TStringGrid*>(widget()); }

    mutable std::map<int, QAccessible::Id> made_;
};

QAccessibleInterface* LineAccessible::parent() const {
    return board_;
}

// The lines as a reader was last told of them, kept on the board between moves.
const char* const ToldLines = "wendlowToldLines";

void AnnounceLines(TStringGrid* board) {
    const QList<LineText> now = LinesOf(board);
    const QStringList told = board->property(ToldLines).toStringList();
    QStringList next;
    for (const LineText& line : now)
        next << line.Name << line.Description;
    if (next == told)
        return;
    board->setProperty(ToldLines, next);
    // Without a reader listening, or before the board shows, no interfaces are made just to be
    // told.
    if (!QAccessible::isActive() || !board->isVisible())
        return;
    auto* root = dynamic_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(board));
    if (!root)
        return;
    for (int i = 0; i < now.size(); ++i) {
        QAccessibleInterface* line = root->Line(i);
        if (2 * i >= told.size()) {
            QAccessibleEvent created(line, QAccessible::ObjectCreated);
            QAccessible::updateAccessibility(&created);
            continue;
        }
        if (told[2 * i] != now[i].Name) {
            QAccessibleEvent event(line, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
        if (told[2 * i + 1] != now[i].Description) {
            QAccessibleEvent event(line, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
}

// The link line reads as a link whose one action does what a click does.
class LinkAccessible : public QAccessibleWidget {
  public:
    explicit LinkAccessible(TStaticText* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const TStaticText*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action != pressAction())
            return;
        auto* label = static_cast<TStaticText*>(widget());
        emit label->OnClick(label);
    }
};

QAccessibleInterface* GameAccessibleFactory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // A block is picked up with a key, as a button is pressed.
    if (className == QLatin1String("TBlock"))
        return new QAccessibleWidget(widget, QAccessible::Button);
    if (className == QLatin1String("TStringGrid"))
        return new BoardAccessible(static_cast<TStringGrid*>(widget));
    // The form is the game's window, as a reader announces it.
    if (className == QLatin1String("TForm"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("TStaticText"))
        return new LinkAccessible(static_cast<TStaticText*>(widget));
    if (className == QLatin1String("QLabel") && widget->property(FigureCaption).isValid())
        return new FigureAccessible(static_cast<QLabel*>(widget),
                                    widget->property(Paragraph).isValid() ? QAccessible::Paragraph
                                                                          : QAccessible::StaticText);
    if (className == QLatin1String("QLabel") && widget->property(HiddenCaption).isValid())
        return new HiddenAccessible(widget);
    if (className == QLatin1String("QLabel") && widget->property(Paragraph).isValid())
        return new ParagraphAccessible(static_cast<QLabel*>(widget));
    return nullptr;
}

void SetDescription(QWidget* widget, const QString& text) {
    // Qt tells readers of the change itself.
    if (widget->accessibleDescription() != text)
        widget->setAccessibleDescription(text);
}

} // namespace

void InstallGameAccessibility() {
    static const bool installed = (QAccessible::installFactory(GameAccessibleFactory), true);
    Q_UNUSED(installed);
}

void MakeFigure(QLabel* label, const QString& caption, bool paragraph) {
    InstallGameAccessibility();
    if (paragraph)
        label->setProperty(Paragraph, true);
    label->setProperty(FigureCaption, caption);
    label->setAccessibleName(QString());
}

void HideFromReaders(QLabel* caption) {
    InstallGameAccessibility();
    caption->setProperty(HiddenCaption, true);
}

void MakeParagraph(QLabel* label) {
    InstallGameAccessibility();
    label->setProperty(Paragraph, true);
}

QString SpacedLetters(const TBlock& block) {
    const bool lying = block.RowCount() == 1;
    return block.Cells(0, 0) + QLatin1Char(' ') + block.Cells(lying ? 1 : 0, lying ? 0 : 1);
}

QString BlockAccessibleName(const TBlock& block) {
    if (GamePaused(block))
        return QStringLiteral("Block, hidden");
    return QStringLiteral("Block ") + SpacedLetters(block);
}

QString BlockAccessibleDescription(const TBlock& block) {
    return BlockDescriptionOn(block, block.PlacedSpace());
}

QString BlockDescriptionOn(const TBlock& block, int32_t space) {
    // Where a block lies shows while paused; only its letters hide.
    return QStringLiteral("%1, %2%3").arg(
        block.RowCount() == 1 ? QStringLiteral("lying") : QStringLiteral("standing"),
        space < 0 ? QStringLiteral("at home")
                  : QStringLiteral("on ") + QString::fromStdString(SpacePlace(PuzzleOf(&block), space)),
        GamePaused(block) ? QStringLiteral(", the game is paused") : QString());
}

QString BoardAccessibleDescription(const BlockList<TBlock>& blocks) {
    const Puzzle puzzle = PuzzleOf(blocks[0]);
    return QString::fromStdString(TemplateShape(puzzle) + "; " +
                                  BoardSummary(puzzle, StateShown(blocks)));
}

void DescribeGame(const BlockList<TBlock>& blocks, QWidget* board) {
    for (TBlock* block : blocks) {
        const QString name = BlockAccessibleName(*block);
        if (block->accessibleName() != name)
            block->setAccessibleName(name);
        SetDescription(block, BlockAccessibleDescription(*block));
    }
    SetDescription(board, BoardAccessibleDescription(blocks));
    if (auto* grid = qobject_cast<TStringGrid*>(board))
        AnnounceLines(grid);
}

QString CarriedOver(const TBlock& block, const BlockList<TBlock>& blocks, int32_t candidate) {
    if (candidate == NoSpace)
        return QStringLiteral("over its home");
    QString over =
        QStringLiteral("over ") + QString::fromStdString(SpacePlace(PuzzleOf(&block), candidate));
    QStringList takers;
    for (const TBlock* other : blocks)
        if (other != &block && other->PlacedSpace() == candidate)
            takers << SpacedLetters(*other);
    return over + (takers.isEmpty() ? QStringLiteral(", free")
                                    : QStringLiteral(", taken by ") +
                                          takers.join(QStringLiteral(" and ")));
}

void DescribePickedUp(TBlock& block, const BlockList<TBlock>& blocks, int32_t candidate) {
    SetDescription(&block, QStringLiteral("%1, picked up, %2")
                               .arg(BlockAccessibleDescription(block),
                                    CarriedOver(block, blocks, candidate)));
}
