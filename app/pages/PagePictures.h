#pragma once
// The pages' own pictures: small PNG files drawn for this program (scripts/draw-pictures draws
// them) and built into the pages' libraries as resources of the type "PNG", named after their
// files ("pictures/ENGINE_ON.png" -> "ENGINE_ON"). Their ground is the key colour clFuchsia, which
// is shown as transparent.

#include <initializer_list>
#include <memory>
#include <string>

class TCustomImageList;
class TGraphic;

// The picture kept as the resource `name`. Raises EResNotFound when the program holds no such
// resource and EInvalidGraphic when it is no PNG.
std::unique_ptr<TGraphic> LoadPagePicture(const std::string& name);

// An image list of `size` x `size` pictures holding the named ones in that order.
std::unique_ptr<TCustomImageList> MakePageImageList(int size,
                                                    std::initializer_list<const char*> names);
