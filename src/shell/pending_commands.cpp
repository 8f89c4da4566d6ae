// Stand-ins for the commands of subsystems that are still being written, so
// that the program builds and runs meanwhile. Each block goes when its
// subsystem arrives.
#include <cstdio>
#include "screens/screen_ops.h"
#include "screens/screen_set_file.h"
#include "shell/state.h"
#include "console/console.h"
#include "console/prompts.h"
#include "shell/messages.h"
void switchScreen(){ program.slots.currentScreen=program.slots.requestedScreen; } void copyScreen(){} void showScreensWithTarget(){} void removeScreen(int){}
int16_t writeScreenSet(const char* f){ FILE* o=fopen(f,"wb"); if(!o) return -1; unsigned char h[9]={12}; fwrite(h,1,9,o); for(int i=1;i<=12;i++) fwrite(&program.slots.screens[i],1,1854,o); fclose(o); return 12;}
int16_t readScreenSet(const char*){return -1;}
void loadStartUpScreenSet(){} int16_t loadOrSaveScreenSet(){return 0;}
void saveScreenSetDialog(){} int16_t loadScreenSetDialog(){return 0;}
