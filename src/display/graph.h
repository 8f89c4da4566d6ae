#pragma once
void drawAxes(); void clearGraphArea(); void clearAxisLabels();
void plotGraph(int mode); void drawTargetMarker(int mode);
void chooseXAxisUnit(); void formatTickLabel(int n); void formatAllTickLabels();
void drawTickLabel(int n); void drawAllTickLabels(); void drawXAxisCaption();
void chooseYDecimals(double max); void drawYLabels(); void showTargetPosition();
void copyToClipboardView();
