// Registration of every document class that is read by class name.
#pragma once

namespace document {

// Fills the layer, slide and constructor registries. Runs its registrations once however
// often it is called; every load calls it first.
void RegisterDocumentClasses();

}  // namespace document
