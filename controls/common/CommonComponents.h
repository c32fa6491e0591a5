#pragma once
// Puts the frame controller in the class registry, so that form descriptions can hold one for the
// framed controls' FrameController to name.
void RegisterCommonComponents();
