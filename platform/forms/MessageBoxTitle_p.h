#pragma once
// Message boxes are as wide as their title needs: a short text under the program's long title
// gave a box whose title bar cut the title ("Программа...QUORVAN-4").

class QMessageBox;

// Widens `box` (before it is shown) so that its title and the title bar's buttons fit.
void FitMessageBoxTitle(QMessageBox& box);
