#pragma once

class frmDescrip;
class frmmain;

// The bar is loaded when it is first shown or touched and unloaded when it is closed; these functions
// are the only way to do either, so that every part of the program sees the same bar.

// The loaded bar, or nullptr.
frmmain* loadedBar();
// The bar, loading it (its load step runs) when it is not loaded.
frmmain& loadBar();
// Loads the bar when needed and shows it.
void showBar();
// A close request for the bar. It may turn into a fade-out, which unloads the bar when it ends;
// otherwise the bar is unloaded now (and deleted once control returns to the event loop).
void unloadBar();

// The summary popup, loaded on the first hover and unloaded with the bar.
frmDescrip* loadedPopup();
// The popup, loading it (its load step runs) when it is not loaded.
frmDescrip& loadPopup();
// Hides the popup and frees it once control returns to the event loop; nothing when it is not loaded.
void unloadPopup();
