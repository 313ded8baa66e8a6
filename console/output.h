// Standard output: teletype text at the hardware cursor on the console, plain bytes when redirected.
#pragma once

void out_print(const char* text);
