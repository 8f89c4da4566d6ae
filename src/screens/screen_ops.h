#pragma once
void switchScreen(); void copyScreen(); void showScreensWithTarget(); void removeScreen(int ask);
