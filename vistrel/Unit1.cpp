// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "Unit1.h"

#include "frame/resources/ResourceStream.h"
#include "vistrel/graphics/Bitmap.h"
#include "vistrel/graphics/JPEGImage.h"

#include <memory>

// Ties the form's component and handler names to members, and fills one image control from
// embedded resources: a bitmap when the form is created, a JPEG once the button is clicked. Both
// handlers use Image1 without a null check, so it must be bound before they run.
TForm1* Form1 = nullptr;

const FormBinding& TForm1::ClassBinding()
{
    // Built on the first call and kept, so later calls return the same object.
    static const TFormBinding<TForm1> binding(
        {ClassOf<TImage>(), ClassOf<TButton>()},
        {Field("Button1", &TForm1::Button1), Field("Image1", &TForm1::Image1)},
        {Handler("FormCreate", &TForm1::FormCreate), Handler("Button1Click", &TForm1::Button1Click)});
    return binding;
}

void TForm1::FormCreate(TObject*)
{
    Image1->SetStretch(true);
    const auto bitmap = std::make_unique<TBitmap>();
    bitmap->LoadFromResourceName("MyImage_1");
    Image1->Picture().Assign(bitmap.get());
}

void TForm1::Button1Click(TObject*)
{
    Image1->SetStretch(true);
    // Declared in this order, so the picture is released before the stream.
    const auto stream = std::make_unique<TResourceStream>("MyImage_2", ResourceType::RCData);
    const auto jpeg = std::make_unique<TJPEGImage>();
    jpeg->LoadFromStream(*stream);
    Image1->Picture().Assign(jpeg.get());
}
