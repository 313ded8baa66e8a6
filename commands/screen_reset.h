// The reset before every full-screen image and fatal message.
#pragma once

// Start mode set anew (all of video memory blank), cursor hidden, colours 15 on 0.
void screen_reset();
// Background 0, text colour 15.
void colors_default();
