/*
 * Defines the shared report objects, which start without handlers.
 */
#include "base/Reports.h"

TReport<const std::string&> FolderChanged;
TReport<int32_t> TrackOpened;
TReport<int32_t> CurrentTrackChanged;
TReport<bool> CollectionLoaded;
TReport<> VolumeLoaded;
