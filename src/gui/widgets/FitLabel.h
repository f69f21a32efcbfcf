#pragma once
#include <QString>

class QLabel;

// Puts `text` on a one-line `label` whose top stays where it is and which must end by `right`
// (a parent x-coordinate, exclusive). The label is sized to its text and stands at `left` when it
// fits there; otherwise it moves left just enough, but not past `min_left`. A text wider than
// `right` - `min_left` is elided at its end and the whole text becomes the label's hint; a text
// shown whole has no hint.
void Fit_Label(QLabel *label, const QString &text, int left, int right, int min_left);

// The same for a label that may use its parent's width from where it stands, less `margin`.
void Fit_In_Parent(QLabel *label, const QString &text, int margin = 8);
