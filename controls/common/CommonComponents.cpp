/*
 * Registers the frame controller class, so that form descriptions can create it by name.
 */
#include "controls/common/CommonComponents.h"

#include "controls/common/FrFrameController.h"
#include "platform/classes/ClassRegistry.h"

void RegisterCommonComponents() {
    RegisterClasses<TFrFrameController>();
}
