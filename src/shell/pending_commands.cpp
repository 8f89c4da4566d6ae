// Stand-ins for the commands of subsystems that are still being written, so
// that the program builds and runs meanwhile. Each block goes when its
// subsystem arrives.
#include <cstdio>
#include "display/graph.h"
#include "display/panel.h"
#include "wave/sampling.h"
#include "screens/screen_ops.h"
#include "screens/screen_set_file.h"
#include "shell/state.h"
#include "console/console.h"
#include "console/prompts.h"
#include "shell/messages.h"
void drawAxes(){} void clearGraphArea(){} void clearAxisLabels(){}
void plotGraph(int){} void drawTargetMarker(int){}
void chooseXAxisUnit(){} void formatTickLabel(int){} void formatAllTickLabels(){}
void drawTickLabel(int){} void drawAllTickLabels(){} void drawXAxisCaption(){}
void chooseYDecimals(double){} void drawYLabels(){} void showTargetPosition(){}
void copyToClipboardView(){}
void drawTitleLine(){} void drawScreenNumber(){} void drawMenu(){} void drawPanelValues(){}
void drawDataTable(){} void drawTargetLine(){} void drawPanel(){ program.run.redrawPanel=0; }
void showSwitchHint(){ setCursor(0,20); putText("Home End "); } void clearSwitchHint(){ clearRow(20);} void drawKeyHelp(){}
void showTargetPercent(bool){} void needGraphMessage(){} void showErrorNumber(int){}
int16_t validateScreen(){return 0;} void reportValidationError(int16_t){}
int16_t setGraphSpan(int){return 0;} double columnStep(int){return 0;}
void sampleWave(bool){} void graphCommand(){ currentRecord().graphDrawn=1; } void sampleWithPause(){}
