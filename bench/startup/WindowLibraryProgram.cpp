// What loading the window library costs a program: it links libkivraconfig
// (and so Qt) and does nothing else.
#include <kivraconfig/store/KivraOptionStd.h>

int main(int argc, char**) { return argc > 99 ? CKivraOptionStd::IsAutoApplyRedraw() : 0; }
