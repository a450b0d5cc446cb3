#pragma once

class QObject;

// Cuts every connection from the holder's child objects, at any depth, to the holder itself.
// A holder calls it from its destructor: its children outlive its own part, and what they signal
// while they go (an edit losing the focus, a list emptied) must not reach a slot of it.
void disconnectChildSignals(QObject& holder);
