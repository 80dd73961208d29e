#pragma once
// What a persisted class of the plug-in is to the host's object database, and the members
// each one declares in its header, written out in the class body:
//
//     public:
//         static const orra::ClassId& GetClassId();       // built once from the class-id text
//         static const char* ClassType();                 // interned class-type name
//         static void AddNdbSchema();                     // registers the schema, then its properties
//         static orra::OwnerPtr<orra::NdbObject> CreateDefaultObject(); // the schema factory
//         const orra::NdbClassSchema* GetClassSchema() const override;  // null before registration
//         bool CanUseSchema() const override;             // true
//         static void AddNdb<Member>Property();           // one per persisted member, in member order
//
// plus MigrateSchemaToV2 / MigrateSchemaToV3 (const orra::ClassId&, orra::NdbClassSchemaChange&)
// for the versions that change properties. The definitions, and the start-up table that calls
// AddNdbSchema and the schema changes in order, stay inside the library.
#include "OrraClassId.h"
#include "OrraNdbObject.h"
#include "OrraNdbSchema.h"
#include "OrraOwnerPtr.h"
