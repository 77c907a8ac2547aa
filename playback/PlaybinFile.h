#pragma once
// What the engine asks of its playbin, apart from its state: the file it is
// given, and what it answers about the open file.
#include <QSize>
#include <QString>

typedef struct _GstElement GstElement;

// Gives playbin the file at `hostPath`; false when it has no file URI.
bool SetPlaybinFile(GstElement* playbin, const QString& hostPath);
// The open file's length as playbin knows it, else as its byte length and
// bit rate give it; false when neither is known yet.
bool PlaybinDuration(GstElement* playbin, double* seconds);
// The natural size of the open file's picture; 0 x 0 for none.
QSize PlaybinPictureSize(GstElement* playbin);
// Whether playbin stands in PLAYING with no state change on its way.
bool PlaybinSettledPlaying(GstElement* playbin);
