// GameAccessibility.cpp: accessible roles, names and descriptions of the game's own controls.
#include "ui/GameAccessibility.h"

#include "platform/TStaticText.h"
#include "puzzle/KeyboardPlay.h"
#include "ui/U_Wendlow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <set>

namespace {

// The property that makes a label a figure: its caption.
const char* const FigureCaption = "wendlowFigureCaption";

// A label that reads its caption and its value as one name. It sets no accessible name of its
// own, so that QLabel itself tells readers of each new text as a change of the name.
class FigureAccessible : public QAccessibleWidget {
  public:
    explicit FigureAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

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
        return new QAccessibleWidget(widget, QAccessible::Pane);
    // The form is the game's window, as a reader announces it.
    if (className == QLatin1String("TForm"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("TStaticText"))
        return new LinkAccessible(static_cast<TStaticText*>(widget));
    if (className == QLatin1String("QLabel") && widget->property(FigureCaption).isValid())
        return new FigureAccessible(static_cast<QLabel*>(widget));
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

void MakeFigure(QLabel* label, const QString& caption) {
    InstallGameAccessibility();
    label->setProperty(FigureCaption, caption);
    label->setAccessibleName(QString());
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
    // Where a block lies shows while paused; only its letters hide.
    return QStringLiteral("%1, %2%3").arg(
        block.RowCount() == 1 ? QStringLiteral("lying") : QStringLiteral("standing"),
        block.PlacedSpace < 0 ? QStringLiteral("at home") : QStringLiteral("on the template"),
        GamePaused(block) ? QStringLiteral(", the game is paused") : QString());
}

QString BoardAccessibleDescription(const BlockList<TBlock>& blocks) {
    // One space for every block.
    std::set<int32_t> filled;
    for (const TBlock* block : blocks)
        if (block && block->PlacedSpace >= 0)
            filled.insert(block->PlacedSpace);
    return QStringLiteral("%1 of %2 spaces filled").arg(filled.size()).arg(BlockCount);
}

void DescribeGame(const BlockList<TBlock>& blocks, QWidget* board) {
    for (TBlock* block : blocks) {
        const QString name = BlockAccessibleName(*block);
        if (block->accessibleName() != name)
            block->setAccessibleName(name);
        SetDescription(block, BlockAccessibleDescription(*block));
    }
    SetDescription(board, BoardAccessibleDescription(blocks));
}

void DescribePickedUp(TBlock& block, const BlockList<TBlock>& blocks, int32_t candidate,
                      const TemplateTable& table) {
    QString over = QStringLiteral("over its home");
    if (candidate != NoSpace) {
        const auto [first, second] = SpaceCellsOf(table, candidate);
        // Rows and columns counted from 1, as a player counts them.
        over = first.Row == second.Row
                   ? QStringLiteral("over row %1, columns %2 and %3")
                         .arg(first.Row + 1).arg(first.Col + 1).arg(second.Col + 1)
                   : QStringLiteral("over column %1, rows %2 and %3")
                         .arg(first.Col + 1).arg(first.Row + 1).arg(second.Row + 1);
        bool taken = false;
        for (const TBlock* other : blocks)
            taken = taken || (other != &block && other->PlacedSpace == candidate);
        over += taken ? QStringLiteral(", taken") : QStringLiteral(", free");
    }
    SetDescription(&block, QStringLiteral("%1, picked up, %2")
                               .arg(BlockAccessibleDescription(block), over));
}
