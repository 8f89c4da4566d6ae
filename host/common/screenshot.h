// Print Screen: the display saved as PNG pictures in a directory, under the
// next free number: VANTnnnn.PNG, the 640 x 350 display with its 16-colour
// palette and its pixel shape recorded (pHYs 48:35, so that viewers that
// honour it show 4:3), and beside it VANTnnnn-4x3.PNG, the picture at
// 640 x 480 as the window shows it. The window and the web page save the
// same bytes for the same display.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/layout.h"

using DisplayFrame = uint8_t[displayHeight][displayWidth];

inline constexpr int aspectPictureWidth = 640;
inline constexpr int aspectPictureHeight = 480;
// Pixels per unit of length, across and down: a display pixel is 35/48 as
// wide as it is tall.
inline constexpr int displayPixelsPerUnitX = 48;
inline constexpr int displayPixelsPerUnitY = 35;
static_assert(displayWidth * displayPixelsPerUnitY * 3 == displayHeight * displayPixelsPerUnitX * 4,
              "the recorded pixel shape makes the display 4:3");

// The PNG files of both pictures.
std::vector<uint8_t> palettePictureBytes(const DisplayFrame& frame);
std::vector<uint8_t> aspectPictureBytes(const DisplayFrame& frame);

// Writes the display as a 4-bit palette PNG with its pixel shape; false when
// the file cannot be written (nothing is left behind then).
bool writePalettePicture(const char* path, const DisplayFrame& frame);

// Writes the display at 640 x 480 in RGB; each picture row is the average of
// the display rows it covers, weighted by how much of each it covers.
bool writeAspectPicture(const char* path, const DisplayFrame& frame);

// One row of the 640 x 480 picture, RGB.
void aspectPictureRow(const DisplayFrame& frame, int row, uint8_t* rgb);

// Why a save did not succeed: the number it tried (0 when VANT0001.PNG to
// VANT9999.PNG all exist) and the system's error number.
struct ScreenshotFailure {
    int number = 0;
    int error = 0;
};

// Saves both pictures in directory under the first number from 1 to 9999
// whose VANTnnnn.PNG does not exist yet; returns that number, or 0 when none
// is free or a file cannot be written, with the reason in *failure when
// given. A failed save leaves neither picture behind under its number.
int saveScreenshot(const char* directory, const DisplayFrame& frame, ScreenshotFailure* failure = nullptr);

// What the window's title tells of a save: "saved VANT0003.PNG", or that
// saving failed and why.
std::string screenshotAnnouncement(int number, const ScreenshotFailure& failure);
