// SPDX-License-Identifier: GPL-3.0-or-later
// U_WendlowView.cpp: the window's View menu: zooming the designed area in steps, back to its
// actual size, full screen, and the zoom kept between runs.
#include "ui/U_Wendlow.h"

#include <QApplication>
#include <QMenu>

namespace {

QString ZoomText(const TZoom& zoom) {
    return QStringLiteral("Zoom %1 %").arg(zoom.Percent());
}

} // namespace

void TForm1::CreateViewActions() {
    // Ctrl+= is Ctrl++ without the Shift that a plus takes on most keyboards.
    ZoomInAction = MakeAction(QStringLiteral("Zoom In"),
                              {QKeySequence(QKeySequence::ZoomIn),
                               QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                              &TForm1::ZoomInActionExecute);
    ZoomOutAction = MakeAction(QStringLiteral("Zoom Out"), {QKeySequence(QKeySequence::ZoomOut)},
                               &TForm1::ZoomOutActionExecute);
    ActualSizeAction = MakeAction(QStringLiteral("Actual Size"),
                                  {QKeySequence(Qt::CTRL | Qt::Key_0)},
                                  &TForm1::ActualSizeActionExecute);
    FullScreenAction = MakeAction(QStringLiteral("Full Screen"), {QKeySequence(Qt::Key_F11)},
                                  &TForm1::FullScreenActionExecute);
    FullScreenAction->setCheckable(true);
    const std::pair<QAction*, const char*> named[] = {{ZoomInAction, "ZoomInAction"},
                                                      {ZoomOutAction, "ZoomOutAction"},
                                                      {ActualSizeAction, "ActualSizeAction"},
                                                      {FullScreenAction, "FullScreenAction"}};
    for (const auto& [action, name] : named)
        action->setObjectName(QLatin1String(name));
    // The kept zoom did not fit this screen: a smaller one for this run, said once.
    connect(this, &TForm::ZoomFittedToScreen, this, [this](const TZoom& zoom) {
        Say(ZoomText(zoom) + QStringLiteral(" to fit the screen"));
    });
    connect(this, &TForm::ZoomChanged, this, &TForm1::ShowZoomCommands);
    ShowZoomCommands();
}

QMenu* TForm1::CreateViewMenu() {
    auto* view = new QMenu(QStringLiteral("&View"), this);
    view->addActions({ZoomInAction, ZoomOutAction, ActualSizeAction});
    view->addSeparator();
    view->addAction(FullScreenAction);
    view->setFont(QApplication::font(view));
    return view;
}

void TForm1::ReadKeptZoom() {
    // Only a step is taken; anything else, a hand-edited file's too, is the actual size.
    const int percent = game_->SavedZoomPercent().value_or(100);
    const TZoom kept = TZoom::FromPercent(IsZoomStep(percent) ? percent : 100);
    if (kept != Zoom())
        SetZoom(kept);
}

void TForm1::ZoomTo(const TZoom& zoom) {
    SetZoom(zoom);
    // Maximised, the designed area goes on filling the window; the zoom waits for the window
    // shown normally.
    Say(Filling() ? ZoomText(zoom) + QStringLiteral(" when the window is restored")
                  : ZoomText(zoom));
    game_->SaveZoomPercent(zoom.Percent());
}

void TForm1::ZoomInActionExecute() {
    ZoomTo(NextZoomStep(Zoom(), +1));
}

void TForm1::ZoomOutActionExecute() {
    ZoomTo(NextZoomStep(Zoom(), -1));
}

void TForm1::ActualSizeActionExecute() {
    ZoomTo(TZoom());
}

void TForm1::FullScreenActionExecute() {
    setWindowState(FullScreenAction->isChecked() ? windowState() | Qt::WindowFullScreen
                                                 : windowState() & ~Qt::WindowFullScreen);
}

void TForm1::ShowZoomCommands() {
    if (!ZoomInAction)
        return;
    const TZoom zoom = Zoom();
    ZoomInAction->setEnabled(zoom < TZoom::FromPercent(ZoomSteps.back()));
    ZoomOutAction->setEnabled(TZoom::FromPercent(ZoomSteps.front()) < zoom);
    FullScreenAction->setChecked(windowState() & Qt::WindowFullScreen);
}
