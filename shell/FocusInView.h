#pragma once

class QScrollArea;

// Keeps the control that takes the keyboard focus inside `area` in view, wherever the focus came
// from: Tab, a check's «Исправить», a page that refuses to be left. The area scrolls as little as
// it must; of a control taller or wider than the view, its top left is shown.
void keepFocusInView(QScrollArea& area);
