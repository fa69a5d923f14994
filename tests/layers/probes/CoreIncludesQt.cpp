// Refused: no core layer sees Qt.
#include <QWidget>
