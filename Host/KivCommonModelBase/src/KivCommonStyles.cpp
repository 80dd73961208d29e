/*
 * Builds each graphics style in three steps: fresh style data, an element that receives it, then
 * an entry in one of the host style manager's tables. The data factories are public, so the same
 * values can be had without a document. Both elements are made before the tables are written,
 * because the entries hold their ids.
 */
#include "KivCommonStyles.h"

namespace kiv
{
    namespace
    {
        orra::OwnerPtr<orra::IGraphicsStyleData> MakeStyleData(double lineWidth, const orra::Color& color)
        {
            orra::OwnerPtr<orra::IGraphicsStyleData> data = orra::IGraphicsStyleData::Create();
            data->SetLineWidth(lineWidth);
            data->SetColor(color);
            return data;
        }

        orra::ElementId AddStyle(orra::Document& document, const orra::IGraphicsStyleData& data)
        {
            orra::GraphicsStyle* style = document.CreateGraphicsStyle(orra::ElementCreationOptions::Normal);
            // The caller puts this InvalidID into its result and the manager's table as it is.
            if (style == nullptr)
                return orra::ElementId::InvalidID;
            style->SetGraphicsStyleData(data);
            return style->GetElementId();
        }
    }

    const wchar_t* CommonModelStyles::GetGripPointFillingStyleName() { return L"kivTemporaryDimesionGripPointFilling"; }

    orra::OwnerPtr<orra::IGraphicsStyleData> CommonModelStyles::CreateDimensionStyleData()
    {
        return MakeStyleData(1.0, orra::Color{0, 96, 192, 255});
    }

    orra::OwnerPtr<orra::IGraphicsStyleData> CommonModelStyles::CreateGripPointFillingStyleData()
    {
        return MakeStyleData(1.0, orra::Color{255, 255, 255, 255});
    }

    TemporaryDimensionStyleIds CommonModelStyles::AddTemporaryDimensionStyles(orra::Document& document)
    {
        TemporaryDimensionStyleIds ids;
        // The temporary owner of the style data lives until this statement ends, so the reference
        // stays valid throughout AddStyle.
        ids.Dimension = AddStyle(document, *CreateDimensionStyleData());
        ids.GripPointFilling = AddStyle(document, *CreateGripPointFillingStyleData());
        orra::GraphicsStyleManager* manager = document.GetHostGraphicsStyleManager();
        manager->SetGraphicsStyleIdForCategory(BuiltInCategoryUniIdentities::BICU_TEMPORARY_DIMENSION, ids.Dimension);
        manager->SetGraphicsStyleIdForName(GetGripPointFillingStyleName(), ids.GripPointFilling);
        return ids;
    }
}
