/*
 * Draws through a widget and painter held by reference, so both must outlive the context; a
 * missing large image draws nothing.
 */
#include "ui/window/paint_context.h"

#include <QPainter>
#include <QWidget>

#include "ui/window/dialog_widget.h"
#include "ui/window/icon.h"

void PaintContext::EraseIconBackground() {
  painter_.fillRect(widget_.rect(), widget_.palette().window());
}

void PaintContext::DrawIcon(int x, int y, const Icon& icon) {
  if (icon.IsNull() || icon.Images()->large.isNull()) return;
  painter_.drawImage(QPoint(x, y), icon.Images()->large);
}
